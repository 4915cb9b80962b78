// A form's stored description: one row per component, created in row order by createComponents().
#pragma once

#include "toolkit/TBevel.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TImageList.h"
#include "toolkit/TLabel.h"
#include "toolkit/TTimer.h"
#include "toolkit/TWinControls.h"
#include "toolkit/TXPManifest.h"

#include <optional>
#include <variant>
#include <vector>

// The field that receives the new component; its type decides the component's kind.
using ComponentField = std::variant<TLabel **, TBevel **, TImage **, TGroupBox **, TButton **, TCheckBox **,
                                    TEdit **, TXPManifest **, TImageList **, TTimer **>;

struct ComponentRow {
    ComponentField field{};
    const char *name = nullptr;
    const char *parent = nullptr; // the parent's name (the form's own, or a component's); none for non-visual ones
    QRect bounds{};
    QString caption{};
    std::optional<TFont> font{}; // none: the parent's font
    bool visible = true;
    bool autoSize = true;
    TAlignment alignment = taLeftJustify;
    std::optional<bool> tabStop{};
    bool checked = false;
    int maxLength = 0;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    TBevelStyle bevelStyle = TBevel::kDefaultStyle;
    int interval = 0;
    bool enabled = true;
    TNotifyEvent onClick{}; // the control's OnClick, or the timer's OnTimer
};

// Creates the rows' components, owned by the form, in row order, and fills their fields.
void createComponents(TForm *form, const std::vector<ComponentRow> &rows);
