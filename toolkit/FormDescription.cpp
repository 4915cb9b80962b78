// Builds components from description rows; the row order is the creation and stacking order.
#include "toolkit/FormDescription.h"

namespace {

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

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
    control->setParent(findParent(form, row.parent));
}

void applyWindowed(TForm *form, TWinControl *control, const ComponentRow &row)
{
    if (row.tabStop)
        control->setTabStop(*row.tabStop);
    applyControl(form, control, row);
}

} // namespace

void createComponents(TForm *form, const std::vector<ComponentRow> &rows)
{
    for (const ComponentRow &row : rows) {
        std::visit(Overloaded{
                       [&](TLabel **field) {
                           auto *label = new TLabel(form);
                           label->setName(QString::fromLatin1(row.name));
                           label->setAutoSize(row.autoSize);
                           label->setAlignment(row.alignment);
                           label->setCursor(row.cursor);
                           applyControl(form, label, row);
                           label->setCaption(row.caption);
                           *field = label;
                       },
                       [&](TBevel **field) {
                           auto *bevel = new TBevel(form);
                           bevel->setName(QString::fromLatin1(row.name));
                           bevel->setShape(row.bevelShape);
                           bevel->setStyle(row.bevelStyle);
                           applyControl(form, bevel, row);
                           *field = bevel;
                       },
                       [&](TImage **field) {
                           auto *image = new TImage(form);
                           image->setName(QString::fromLatin1(row.name));
                           applyControl(form, image, row);
                           *field = image;
                       },
                       [&](TGroupBox **field) {
                           auto *box = new TGroupBox(form);
                           box->setName(QString::fromLatin1(row.name));
                           applyWindowed(form, box, row);
                           *field = box;
                       },
                       [&](TButton **field) {
                           auto *button = new TButton(form);
                           button->setName(QString::fromLatin1(row.name));
                           button->setCaption(row.caption);
                           applyWindowed(form, button, row);
                           *field = button;
                       },
                       [&](TCheckBox **field) {
                           auto *box = new TCheckBox(form);
                           box->setName(QString::fromLatin1(row.name));
                           box->setChecked(row.checked);
                           applyWindowed(form, box, row);
                           *field = box;
                       },
                       [&](TEdit **field) {
                           auto *edit = new TEdit(form);
                           edit->setName(QString::fromLatin1(row.name));
                           edit->setText(row.caption);
                           edit->setMaxLength(row.maxLength);
                           edit->setAutoSelect(row.autoSelect);
                           applyWindowed(form, edit, row);
                           *field = edit;
                       },
                       [&](TXPManifest **field) {
                           *field = new TXPManifest(form);
                           (*field)->setName(QString::fromLatin1(row.name));
                       },
                       [&](TImageList **field) {
                           auto *list = new TImageList(form);
                           list->setName(QString::fromLatin1(row.name));
                           list->setSize(row.bounds.width(), row.bounds.height());
                           *field = list;
                       },
                       [&](TTimer **field) {
                           auto *timer = new TTimer(form);
                           timer->setName(QString::fromLatin1(row.name));
                           timer->setInterval(row.interval);
                           timer->setEnabled(row.enabled);
                           if (row.onClick)
                               timer->OnTimer = row.onClick;
                           *field = timer;
                       },
                   },
                   row.field);
    }
}
