#include "ui/SplashForm.h"

#include "classlib/ImageCtrl.h"
#include "classlib/Labels.h"
#include "classlib/Panels.h"

TSplashForm* SplashForm = nullptr;

namespace {

// Positions in the white area inside the two-pixel black frame.
constexpr int kFrame = 2;

TPanel* AddPanel(TForm* form, const char* name, TWinControl* parent, RECT r, TColor color) {
    auto* p = Create<TPanel>(form);
    p->SetName(name);
    p->SetBevelOuter(bvNone);
    p->SetColor(color);
    p->SetParent(parent);
    p->SetBounds(r.left, r.top, r.right, r.bottom);
    return p;
}

void AddLabel(TForm* form, const char* name, TWinControl* parent, int x, int y, const char* text, TColor color,
              TColor back, int height) {
    auto* l = Create<TLabel>(form);
    l->SetName(name);
    l->SetColor(back);
    l->Font().SetName("ＭＳ Ｐゴシック");
    l->Font().SetCharset(SHIFTJIS_CHARSET);
    l->Font().SetHeight(height);
    l->Font().SetColor(color);
    l->SetParent(parent);
    l->SetCaption(text);
    l->SetLeft(x);
    l->SetTop(y);
}

void AddImage(TForm* form, const char* name, TWinControl* parent, RECT r, const char* picture) {
    auto* i = Create<TImage>(form);
    i->SetName(name);
    i->SetParent(parent);
    i->SetBounds(r.left, r.top, r.right, r.bottom);
    i->LoadPicture(picture);
}

}  // namespace

TSplashForm::TSplashForm(TComponent* owner) : TForm(owner) {
    SetName("SplashForm");
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetClientWidth(352);
    SetClientHeight(213);
    SetColor(clBlack);  // what shows of it is the frame
    TPanel* area = AddPanel(this, "Panel1", this, {kFrame, kFrame, 352 - 2 * kFrame, 213 - 2 * kFrame}, clWhite);
    // {left, top, width, height} below, in the white area.
    TPanel* band = AddPanel(this, "Panel2", area, {0, 0, 348, 47}, clNavy);
    AddLabel(this, "Label1", band, 8, 8, "HTMLタグ入力支援ツール", clSilver, clNavy, -13);
    AddLabel(this, "Label2", band, 8, 24, "Pellam Zorve", clSilver, clNavy, -13);
    AddImage(this, "Image1", band, {348 - 46, 0, 46, 47}, "SPLASH_LOGO");
    AddImage(this, "Image2", area, {16 - kFrame, 62 - kFrame, 249, 49}, "SPLASH_TITLE");
    AddPanel(this, "Panel3", area, {80 - kFrame, 146 - kFrame, 249, 1}, clBlack);
    const char* contact[] = {"Version 1.54", "フリーソフトウェア", "(C) Pellam Zorve の作者"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Label" + std::to_string(3 + i);
        AddLabel(this, name.c_str(), area, 112 - kFrame, 152 - kFrame + 14 * i, contact[i], clBlack, clWhite, -12);
    }
}

TSplashForm::~TSplashForm() {
    if (SplashForm == this) SplashForm = nullptr;
}
