/*
 * Builds a form of tool bars, tabs, panels and popup menus in its constructor and turns the events
 * they raise into lines of text in log. The helpers create a component through Make and set what
 * its kind has in common; Menu and Button also hook it to a logging handler, so the constructor
 * adds just what is special to one control. Image lists and menus come first because bars and
 * buttons take their pointers. FormTest creates one such form, and tests read log to see which
 * events came and in what order.
 */
#include "TestForm.h"

// The cast is unchecked, so bind this only to events whose sender is a TComponent. The component's
// name identifies it in the log, and Make has set it before a handler is bound.
void TTestForm::Record(TObject* sender) {
    log.push_back("click " + static_cast<TComponent*>(sender)->Name());
}

// Logs the menu's own name, not an item's. Choosing the first size therefore gives "popup
// PopupMenu_BWSIZE" followed by "click PopupMenu_BWSIZE_0" from Record.
void TTestForm::Popped(TObject* sender) {
    log.push_back("popup " + static_cast<TComponent*>(sender)->Name());
}

// What the wrap-mode handlers see: both buttons' Down when the click arrives.
void TTestForm::HasamiClick(TObject* sender) {
    // Each state is written as 1 or 0. Both fields are read whichever button was clicked, so both
    // buttons must exist before this handler can run.
    log.push_back("click " + static_cast<TComponent*>(sender)->Name() + " on=" +
                  std::to_string(TB_Hasami_On->Down()) + " off=" + std::to_string(TB_Hasami_Off->Down()));
}

// Creates the menu and one item per caption, in the order given. The items report through Record
// and the menu itself through Popped.
TPopupMenu* TTestForm::Menu(TPopupMenu*& field, const char* name, std::vector<const char*> items) {
    Make(field, name);
    field->OnPopup = Bind(this, &TTestForm::Popped);
    for (const char* caption : items) {
        TMenuItem* item = Create<TMenuItem>(this);
        // The count is read before the item is added, so it is the item's zero-based position: the
        // three items of PopupMenu_BWSIZE are named PopupMenu_BWSIZE_0, _1 and _2. Tests look for
        // these names.
        item->SetName(std::string(name) + "_" + std::to_string(field->Items()->Count()));
        item->SetCaption(caption);
        item->OnClick = Bind(this, &TTestForm::Record);
        field->Items()->Add(item);
    }
    return field;
}

// Passes the current value of IL_ToolBt to the bar, so the image list must have been made before
// the first call.
TToolBar* TTestForm::Bar(TToolBar*& field, const char* name, TWinControl* parent, TAlign align) {
    Make(field, name);
    field->SetParent(parent);
    field->SetAlign(align);
    field->SetFlat(true);
    field->SetImages(IL_ToolBt);
    return field;
}

// Adds a button to a bar that already exists. Separators come through here too, with an empty hint
// and image -1. A menu passed here must already be made, since its pointer is taken at this
// moment.
TToolButton* TTestForm::Button(TToolButton*& field, const char* name, TToolBar* bar, const char* hint, int image,
                               TToolButtonStyle style, TPopupMenu* menu) {
    Make(field, name);
    field->SetParent(bar);
    field->SetHint(hint);
    field->SetImageIndex(image);
    field->SetStyle(style);
    field->SetDropdownMenu(menu);
    field->OnClick = Bind(this, &TTestForm::Record);
    return field;
}

TTestForm::TTestForm(TComponent* owner) : TForm(owner) {
    SetCaption("Controls");
    SetBounds(40, 40, 803, 200);
    // Must precede the first Bar call, which would otherwise hand a null image list to the tool
    // bar.
    Make(IL_ToolBt, "IL_ToolBt")->LoadFromResource("IL_TOOLBT");
    Make(MyAppIcons, "MyAppIcons")->LoadFromResource("MYAPPICONS");
    Menu(PopupMenu3, "PopupMenu3", {"新規作成(&N)", "開く(&O)..."});
    Menu(PopupMenu5, "PopupMenu5", {"基本フォルダを開く(&O)..."});
    Menu(PopupMenu_BWSIZE, "PopupMenu_BWSIZE", {"&640x480", "&800x600", "&1024x768"});
    Menu(PopupMenu_Kihon_Body, "PopupMenu_Kihon_Body", {"背景色(&B)", "文字色(&T)"});

    Make(Bevel1, "Bevel1")->SetParent(this);
    Bevel1->SetAlign(alTop);
    Bevel1->SetHeight(4);
    Bevel1->SetShape(bsTopLine);

    Make(Panel1, "Panel1")->SetParent(this);
    Panel1->SetAlign(alLeft);
    Panel1->SetWidth(33);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetVisible(false);
    Make(Panel2, "Panel2")->SetParent(Panel1);
    Panel2->SetBounds(2, 2, 28, 22);
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetBevelInner(bvLowered);
    Panel2->SetShowHint(false);
    Make(Image2, "Image2")->SetParent(Panel2);
    Image2->SetBounds(9, 6, 10, 11);
    Image2->LoadPicture("IMAGE2");
    Make(Image1, "Image1")->SetParent(Panel2);
    Image1->SetBounds(2, 2, 24, 18);
    Image1->SetCenter(true);
    Image1->SetTransparent(true);
    Image1->SetHint("Pellam Zorve");
    Image1->OnClick = Bind(this, &TTestForm::Record);

    Make(Bevel2, "Bevel2")->SetParent(this);
    Bevel2->SetAlign(alLeft);
    Bevel2->SetWidth(2);
    Bevel2->SetShape(bsLeftLine);
    Bevel2->SetVisible(false);

    Make(Panel3, "Panel3")->SetParent(this);
    Panel3->SetAlign(alLeft);
    Panel3->SetWidth(131);
    Panel3->SetBorderWidth(3);
    Panel3->SetBevelOuter(bvNone);
    // ToolBar11 and its button ToolButton43 get no menu of their own, so a right click there ends
    // up at this one, two parents further out.
    Panel3->SetPopupMenu(PopupMenu3);
    Bar(ToolBar11, "ToolBar11", Panel3, alTop);
    ToolBar11->SetAutoSize(true);
    ToolBar11->SetIndent(1);
    Button(ToolButton43, "ToolButton43", ToolBar11, "閉じる", 3);
    Button(ToolButton45, "ToolButton45", ToolBar11, "", -1, tbsSeparator);
    Button(ToolButton34, "ToolButton34", ToolBar11, "新規作成", 78);
    Bar(ToolBar12, "ToolBar12", Panel3, alTop);
    ToolBar12->SetHeight(26);
    ToolBar12->SetIndent(1);
    Button(TB_Hasami_Off, "TB_Hasami_Off", ToolBar12, "ノーマルモード", 11, tbsCheck)->SetGrouped(true);
    Button(TB_Hasami_On, "TB_Hasami_On", ToolBar12, "挟み込みモード", 12, tbsCheck)->SetGrouped(true);
    // Replaces the Record handler that Button has just set, so that a click on this pair also logs
    // both Down states.
    TB_Hasami_Off->OnClick = TB_Hasami_On->OnClick = Bind(this, &TTestForm::HasamiClick);
    Button(ToolButton46, "ToolButton46", ToolBar12, "", -1, tbsSeparator);
    // A plain tbsButton with a menu, unlike TB_Kihon_Body, which is tbsDropDown. Here a press
    // anywhere on the button opens the menu and its own click is not fired.
    Button(ToolButton44, "ToolButton44", ToolBar12, "ブラウザのサイズ変更", 81, tbsButton, PopupMenu_BWSIZE);

    Make(Bevel3, "Bevel3")->SetParent(this);
    Bevel3->SetAlign(alLeft);
    Bevel3->SetWidth(5);
    Bevel3->SetShape(bsLeftLine);

    Make(Panel4, "Panel4")->SetParent(this);
    Panel4->SetAlign(alLeft);
    Panel4->SetWidth(470);
    Panel4->SetBevelOuter(bvNone);
    Make(PageControl1, "PageControl1")->SetParent(Panel4);
    PageControl1->SetAlign(alTop);
    PageControl1->SetHeight(50);
    Make(TabSheet2, "TabSheet2")->SetParent(PageControl1);
    TabSheet2->SetCaption("基本");
    Bar(ToolBar3, "ToolBar3", TabSheet2, alClient);
    ToolBar3->SetAutoSize(true);
    ToolBar3->SetIndent(2);
    Button(TB_Kihon_Doc, "TB_Kihon_Doc", ToolBar3, "ドキュメント構造 <HTML>..</HTML>", 17);
    Button(TB_Kihon_Body, "TB_Kihon_Body", ToolBar3, "ボディ <BODY>", 15, tbsDropDown, PopupMenu_Kihon_Body);
    Button(TB_Moji_Kigou_Amp, "TB_Moji_Kigou_Amp", ToolBar3, "& (&amp;)", 31);
    Make(TabSheet3, "TabSheet3")->SetParent(PageControl1);
    TabSheet3->SetCaption("文字");
    Bar(ToolBar4, "ToolBar4", TabSheet3, alClient);
    Make(TabSheet1, "TabSheet1")->SetParent(PageControl1);
    TabSheet1->SetCaption("ツール");
    // Page 0 is TabSheet2, the first sheet given to the control. Its bar holds the TB_Kihon
    // buttons, which tests click with the mouse, so this page has to be the one showing.
    PageControl1->SetActivePageIndex(0);

    Make(Bevel4, "Bevel4")->SetParent(this);
    Bevel4->SetAlign(alLeft);
    Bevel4->SetWidth(5);
    Bevel4->SetShape(bsRightLine);

    Make(Panel6, "Panel6")->SetParent(this);
    // Takes the room the other panels leave. The visible left-aligned widths add up to 131 + 5 +
    // 470 + 5 = 611, which leaves at most 192 of the form's 803.
    Panel6->SetAlign(alClient);
    Panel6->SetBorderWidth(2);
    Panel6->SetBevelOuter(bvNone);
    Make(Panel8, "Panel8")->SetParent(Panel6);
    Panel8->SetAlign(alClient);
    Panel8->SetBorderWidth(2);
    Panel8->SetBevelOuter(bvNone);
    Panel8->SetHint("基本フォルダ");
    Panel8->SetPopupMenu(PopupMenu5);
    // Record writes "click" for a double click as well, so this gives "click Panel8". The labels
    // bind the handler themselves, and the log then names the label that was hit.
    Panel8->OnDblClick = Bind(this, &TTestForm::Record);
    Make(Label1, "Label1")->SetParent(Panel8);
    Label1->SetAlign(alTop);
    Label1->SetAlignment(taRightJustify);
    Label1->OnDblClick = Bind(this, &TTestForm::Record);
    Make(Label2, "Label2")->SetParent(Panel8);
    Label2->SetAlign(alBottom);
    Label2->SetAlignment(taRightJustify);
    Label2->SetCaption("[相対パス入力OFF]");
    Label2->Font().SetColor(clRed);
    Label2->OnDblClick = Bind(this, &TTestForm::Record);

    Make(Panel7, "Panel7")->SetParent(this);
    Panel7->SetAlign(alRight);
    Panel7->SetWidth(0);
    Panel7->SetBevelOuter(bvNone);
    Panel7->SetCaption("Panel7");
}

TTestForm* FormTest::form = nullptr;

// Hides the static function of the same name in WindowTest, so the base version has to be called
// explicitly, and before app is used.
void FormTest::SetUpTestSuite() {
    WindowTest::SetUpTestSuite();
    // The pointer is static and shared by the suites built on FormTest. The first suite creates
    // the form and later ones find it set and keep using it.
    if (form) return;
    app->CreateForm(form);  // the application destroys it at the end
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump(50);
}
