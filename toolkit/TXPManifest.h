// Asks for the desktop's own look of the controls; on Linux Qt's native style already gives it.
#pragma once

#include "toolkit/TComponent.h"

class TXPManifest : public TComponent {
public:
    explicit TXPManifest(TComponent *Owner) : TComponent(Owner) {}
};
