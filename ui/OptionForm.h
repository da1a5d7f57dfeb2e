// The options dialog: ten pages of option controls, each setting control named
// after the Option key it edits and bound to it through one table
// (ui/OptionForm.cpp), the pickers, the window-class detection of the editor, the
// help button, and the close that stores and applies the options on OK. The
// three list pages (4, 5, 9) and the item dialogs live in ui/OptionLists.cpp.
#pragma once

#include <string>

#include "classlib/ComCtrls.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/Labels.h"
#include "classlib/PageControl.h"
#include "classlib/StdCtrls.h"
#include "engine/SettingsFile.h"

// -1 after OK, 0 after Cancel; 0 again each time the dialog is shown.
extern int OptionResult;
// The ItemCount each list section had when the dialog last loaded it; above 0,
// the section is erased before it is written.
extern int UserTagCountAtLoad;
extern int ThroughWindowCountAtLoad;
extern int ToolCountAtLoad;

// How the editor's window class is found: the first visible top-level window
// of some size with a caption that belongs to the process, in Z order, owned
// or not; nullptr when none.
HWND FirstProcessWindow(DWORD processId);

struct ItemListPage;  // ui/OptionLists.cpp

class TPlzOptionForm : public TForm {
public:
    explicit TPlzOptionForm(TComponent* owner);
    ~TPlzOptionForm() override;

    TPageControl* PageControl1 = nullptr;
    TButton* Button_OK = nullptr;
    TButton* Button_Cancel = nullptr;
    TButton* Button_Help = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;

    // The setting controls the enable rules and the buttons work on (all 55
    // are found by name through the table).
    TCheckBox* AutoActive_OnTop = nullptr;
    TEdit* AutoActive_Margin = nullptr;
    TUpDown* AutoActive_Margin_UpDown = nullptr;
    TCheckBox* TrayIcon = nullptr;
    TCheckBox* StartNoForm = nullptr;
    TCheckBox* EscClose = nullptr;
    TCheckBox* SplashWindow = nullptr;
    TCheckBox* Appbar = nullptr;
    TCheckBox* NoMenuBar = nullptr;
    TCheckBox* InsTextLower = nullptr;
    TCheckBox* UserTagNoLower = nullptr;
    TComboBox* SendMessage = nullptr;
    TCheckBox* KeyUpPaste = nullptr;
    TUpDown* HasamiTime_UpDown = nullptr;
    TEdit* Public_Dir = nullptr;
    TEdit* EditorFile = nullptr;
    TEdit* EditorWindowClass = nullptr;
    TEdit* IeFile = nullptr;
    TEdit* NnFile = nullptr;
    TButton* KeySetButton = nullptr;
    TButton* Bt_HasamiTimeDef = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TButton* Button5 = nullptr;

    // The list pages' controls (ui/OptionLists.cpp creates them in CreateListPages).
    TListView* ListView1 = nullptr;  // user tags, page 9
    TListView* ListView2 = nullptr;  // ignored windows, page 5
    TListView* ListView3 = nullptr;  // current windows, page 5
    TListView* ListView4 = nullptr;  // tools, page 4

    // The pages in index order.
    TTabSheet* Page(int index) const { return PageControl1->Pages(index); }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Button_OKClick(TObject* Sender);
    void Button_CancelClick(TObject* Sender);
    void AutoActive_OnTopClick(TObject* Sender);
    void TrayIconClick(TObject* Sender);
    void AppbarClick(TObject* Sender);
    void InsTextLowerClick(TObject* Sender);
    void SendMessageChange(TObject* Sender);
    void Bt_HasamiTimeDefClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void Button5Click(TObject* Sender);
    void KeySetButtonClick(TObject* Sender);
    void Button_HelpClick(TObject* Sender);

    // ---- the list pages and the item dialogs (ui/OptionLists.cpp)
    void CreateListPages();     // the controls of pages 4, 5 and 9, from the constructor
    void CreateItemDialogs();   // TagEditForm, KeySetForm, ToolForm, from FormCreate
    void ReleaseItemDialogs();  // the three released and the globals cleared, from FormClose
    void LoadUserTagItems();
    void LoadThroughWindowItems();
    void LoadToolItems();
    void NoWinBt_UpdateClick(TObject* Sender);
    void SaveUserTagItems();
    void SaveThroughWindowItems();
    void SaveToolItems();

    // ---- the list pages' controls and handlers (ui/OptionLists.cpp)
    TButton* TagBt_Ins = nullptr;
    TButton* TagBt_Edit = nullptr;
    TButton* TagBt_Del = nullptr;
    TButton* TagBt_Up = nullptr;
    TButton* TagBt_Down = nullptr;
    TButton* Tool_Bt_Ins = nullptr;
    TButton* Tool_Bt_Edit = nullptr;
    TButton* Tool_Bt_Del = nullptr;
    TButton* Tool_Bt_Up = nullptr;
    TButton* Tool_Bt_Down = nullptr;
    TButton* NoWinBt_Sel = nullptr;
    TButton* NoWinBt_Update = nullptr;
    TButton* NoWinBt_Ins = nullptr;
    TButton* NoWinBt_Del = nullptr;
    TEdit* Edit1 = nullptr;  // the ignored window's name
    TEdit* Edit2 = nullptr;  // its class, filled only from ListView3
    void TagBt_InsClick(TObject* Sender);
    void TagBt_EditClick(TObject* Sender);
    void ListView1DblClick(TObject* Sender);
    void TagBt_DelClick(TObject* Sender);
    void ListView1KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void TagB_UpClick(TObject* Sender);
    void TagBt_DownClick(TObject* Sender);
    void Tool_Bt_InsClick(TObject* Sender);
    void Tool_Bt_EditClick(TObject* Sender);
    void Tool_Bt_DelClick(TObject* Sender);
    void ListView4KeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void Tool_Bt_UpClick(TObject* Sender);
    void Tool_Bt_DownClick(TObject* Sender);
    void NoWinBt_SelClick(TObject* Sender);
    void NoWinBt_InsClick(TObject* Sender);
    void NoWinBt_DelClick(TObject* Sender);
    void ListView2DblClick(TObject* Sender);

    // The help context of the active page.
    int HelpContextOfPage() const;

private:
    void BuildPages();
    void LoadControls();
    void StoreControls();
    bool HotKeysStorable();
    void ApplyOptions();
    void PickExecutable(TEdit* field, const char* title);
    // The list pages' shared steps (ui/OptionLists.cpp).
    void PlaceItemDialog(TForm& dialog);
    void AddItem(const ItemListPage& page);
    void EditItem(const ItemListPage& page);
    void DeleteItem(TListView& list);
    void MoveItem(TListView& list, std::size_t fields, bool up);
};
