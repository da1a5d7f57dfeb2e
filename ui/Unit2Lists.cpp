// The options dialog's list pages (user tags on page 9, ignored windows on
// page 5, external tools on page 4) and its item dialogs. The dialog calls
// these at fixed points: CreateListPages from its constructor, CreateItemDialogs
// from FormCreate, the loads and NoWinBt_UpdateClick from FormShow, the saves
// from FormClose on OK (a throw there is reported once, the close goes on),
// ReleaseItemDialogs from FormClose in every case, KeySetButtonClick from the
// button "仮想キーの設定..." on page 1. The lists are not built yet: their pages stay empty.
#include "ui/Unit2.h"

void TPlzOptionForm::CreateListPages() {}
void TPlzOptionForm::CreateItemDialogs() {}
void TPlzOptionForm::ReleaseItemDialogs() {}
void TPlzOptionForm::LoadUserTagItems() {}
void TPlzOptionForm::LoadThroughWindowItems() {}
void TPlzOptionForm::LoadToolItems() {}
void TPlzOptionForm::NoWinBt_UpdateClick(TObject*) {}
void TPlzOptionForm::SaveUserTagItems() {}
void TPlzOptionForm::SaveThroughWindowItems() {}
void TPlzOptionForm::SaveToolItems() {}
void TPlzOptionForm::KeySetButtonClick(TObject*) {}
