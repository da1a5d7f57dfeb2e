// The regular-expression component as the main window holds it (AWKStr1):
// the engine's TAWKStr as an owned, named component of a form.
#pragma once

#include "TAWKStr.h"
#include "classlib/Classes.h"

class TAWKStr : public TComponent, public rx::TAWKStr {
public:
    explicit TAWKStr(TComponent* owner) : TComponent(owner) {}
};
