// Builds components from description rows; the row order is the creation and stacking order.
#include "toolkit/FormDescription.h"

namespace {

// Turns a table of rows into components owned by a form. createComponents() visits each row's
// field, whose pointer type picks the lambda that makes the component, and the helpers then apply
// the properties that kinds share. create() names the component and fills the field, while
// applyControl() looks the parent up by name, so a parent's row must come before the rows of its
// children.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>; // clang 14 does not deduce aggregates yet

// Gives null for a row without a parent name, for a name not found, and for a component that is
// not a TWinControl and so cannot hold others.
TWinControl *findParent(TForm *form, const char *name)
{
    if (!name)
        return nullptr;
    const QString parentName = QString::fromLatin1(name);
    if (parentName == form->Name())
        return form;
    return dynamic_cast<TWinControl *>(form->FindComponent(parentName));
}

void applyControl(TForm *form, TControl *control, const ComponentRow &row)
{
    if (row.font)
        control->setFont(*row.font);
    control->setVisible(row.visible);
    control->setEnabled(row.enabled);
    control->OnClick = row.onClick;
    control->setBounds(row.bounds.x(), row.bounds.y(), row.bounds.width(), row.bounds.height());
    // The parent comes last, so the control already has its font, bounds, visibility and handler
    // when it joins.
    control->setParent(findParent(form, row.parent));
}

void applyWindowed(TForm *form, TWinControl *control, const ComponentRow &row)
{
    // An unset value leaves the component's own default alone, which a plain false would
    // overwrite.
    if (row.tabStop)
        control->setTabStop(*row.tabStop);
    applyControl(form, control, row);
}

// The component of a row's kind, named, owned by the form and held in the row's field.
template <class Component>
Component *create(TForm *form, const ComponentRow &row, Component **field)
{
    // The field is written through without a check, so each row must point at a real variable; a
    // default row holds a null TLabel pointer.
    auto *component = new Component(form);
    component->setName(QString::fromLatin1(row.name));
    *field = component;
    return component;
}

} // namespace

// Image lists, timers and manifests skip applyControl(), so a parent, font or caption in their
// rows has no effect.
void createComponents(TForm *form, const std::vector<ComponentRow> &rows)
{
    for (const ComponentRow &row : rows) {
        // The visit must cover each type in ComponentField: a kind added there does not compile
        // until it has a lambda here.
        std::visit(Overloaded{
                       [&](TLabel **field) {
                           TLabel *label = create(form, row, field);
                           label->setAutoSize(row.autoSize);
                           label->setAlignment(row.alignment);
                           label->setCursor(row.cursor);
                           applyControl(form, label, row);
                           // The caption follows applyControl(), so the text arrives when the
                           // label has its font, bounds and parent.
                           label->setCaption(row.caption);
                       },
                       [&](TBevel **field) {
                           TBevel *bevel = create(form, row, field);
                           bevel->setStyle(row.bevelStyle);
                           applyControl(form, bevel, row);
                       },
                       [&](TImage **field) { applyControl(form, create(form, row, field), row); },
                       [&](TGroupBox **field) { applyWindowed(form, create(form, row, field), row); },
                       [&](TButton **field) {
                           TButton *button = create(form, row, field);
                           button->setCaption(row.caption);
                           applyWindowed(form, button, row);
                       },
                       [&](TCheckBox **field) {
                           TCheckBox *box = create(form, row, field);
                           // Set before applyControl() hands over OnClick, so the row's handler is
                           // not yet attached when the initial state goes in.
                           box->setChecked(row.checked);
                           applyWindowed(form, box, row);
                       },
                       [&](TEdit **field) {
                           TEdit *edit = create(form, row, field);
                           edit->setText(row.caption);
                           edit->setMaxLength(row.maxLength);
                           applyWindowed(form, edit, row);
                       },
                       [&](TXPManifest **field) { create(form, row, field); },
                       [&](TImageList **field) {
                           // Only the width and height of the bounds count here, as the size given
                           // to the list; x and y are ignored.
                           create(form, row, field)->setSize(row.bounds.width(), row.bounds.height());
                       },
                       [&](TTimer **field) {
                           TTimer *timer = create(form, row, field);
                           // Set before the enabled flag, so a timer that the row enables already
                           // has its interval.
                           timer->setInterval(row.interval);
                           timer->setEnabled(row.enabled);
                           timer->OnTimer = row.onClick;
                       },
                   },
                   row.field);
    }
}
