// A form laid out like the main window's left part and page control, with the
// events it receives written to a log ("click TB_Hasami_On down=1 0", "popup
// PopupMenu_BWSIZE", ...).
#pragma once

#include <string>
#include <vector>

#include "classlib/Forms.h"
#include "classlib/ImageCtrl.h"
#include "classlib/ImgList.h"
#include "classlib/Labels.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/Panels.h"
#include "classlib/ToolBar.h"

// Components are public fields so that tests can reach them directly. They stay null until the
// constructor makes them, and the form is passed to each as its owner.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner);

    // Entries are in the order the events arrived. FormTest::SetUp empties it, and a test may
    // clear it again between steps.
    std::vector<std::string> log;
    void Record(TObject* sender);
    void Popped(TObject* sender);
    void HasamiClick(TObject* sender);

    TImageList* IL_ToolBt = nullptr;
    TImageList* MyAppIcons = nullptr;
    TPopupMenu* PopupMenu3 = nullptr;
    TPopupMenu* PopupMenu5 = nullptr;
    TPopupMenu* PopupMenu_BWSIZE = nullptr;
    TPopupMenu* PopupMenu_Kihon_Body = nullptr;
    TBevel* Bevel1 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image1 = nullptr;
    TBevel* Bevel2 = nullptr;
    TPanel* Panel3 = nullptr;
    TToolBar* ToolBar11 = nullptr;
    TToolButton* ToolButton43 = nullptr;
    TToolButton* ToolButton45 = nullptr;
    TToolButton* ToolButton34 = nullptr;
    TToolBar* ToolBar12 = nullptr;
    TToolButton* TB_Hasami_Off = nullptr;
    TToolButton* TB_Hasami_On = nullptr;
    TToolButton* ToolButton46 = nullptr;
    TToolButton* ToolButton44 = nullptr;
    TBevel* Bevel3 = nullptr;
    TPanel* Panel4 = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TToolBar* ToolBar3 = nullptr;
    TToolButton* TB_Kihon_Doc = nullptr;
    TToolButton* TB_Kihon_Body = nullptr;
    TToolButton* TB_Moji_Kigou_Amp = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TToolBar* ToolBar4 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TBevel* Bevel4 = nullptr;
    TPanel* Panel6 = nullptr;
    TPanel* Panel8 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TPanel* Panel7 = nullptr;

private:
    // Stores the new component in the field and returns it, so that a call can be chained. It sets
    // no parent; visual controls need SetParent afterwards.
    template <class T>
    T* Make(T*& field, const char* name) {
        field = Create<T>(this);
        field->SetName(name);
        field->BindField(field);
        return field;
    }
    // Items are named after the menu and their position, such as PopupMenu3_0.
    TPopupMenu* Menu(TPopupMenu*& field, const char* name, std::vector<const char*> items);
    // Without the last two arguments this makes a plain push button that has no menu.
    TToolButton* Button(TToolButton*& field, const char* name, TToolBar* bar, const char* hint, int image,
                        TToolButtonStyle style = tbsButton, TPopupMenu* menu = nullptr);
    TToolBar* Bar(TToolBar*& field, const char* name, TWinControl* parent, TAlign align);
};

#include "Fixture.h"

// Suites that share one shown TTestForm; each test starts with an empty log.
class FormTest : public WindowTest {
protected:
    // A suite that defines its own version must call this one, because SetUp dereferences form.
    static void SetUpTestSuite();
    // Only the log is reset. Down states, handlers and button widths carry over from test to test,
    // so a test must set the state it starts from.
    void SetUp() override { form->log.clear(); }
    static TTestForm* form;
};
