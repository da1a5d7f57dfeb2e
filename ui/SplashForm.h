// The splash window shown while the windows are created at start.
#pragma once

#include "classlib/Forms.h"

class TSplashForm : public TForm {
public:
    explicit TSplashForm(TComponent* owner);
    ~TSplashForm() override;
};

extern TSplashForm* SplashForm;
