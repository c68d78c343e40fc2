#include "toolkit/utc_reg.h"

#include <string>
#include <vector>

#include "platform/ui/ui_accel.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_drive.h"
#include "platform/ui/ui_edit.h"
#include "tests/toolkit/tk_fixture.h"

namespace {

// The dialog builds each card's one edit (ids 120 + card) on action 1 and
// applies the other actions to it.
struct CardDialog {
  CardDialog() {
    std::string error;
    EXPECT_TRUE(ui_LoadResources(std::string(KX_TEST_DATA) + "/res", &error)) << error;
    dialog = std::make_unique<ModelessDialog>(nullptr, ResId(600));
    list = std::make_unique<utc_ControlList>();
    list->Insert(new utc_CtrlHook(new Edit(dialog.get(), ResId(5)), 5, KIND_UTCEDIT));
    list->Insert(new utc_CtrlHook(new Edit(dialog.get(), ResId(6)), 6, KIND_UTCEDIT));
    for (std::uint16_t key : {1, 2, 10, 11}) {
      static const std::uint16_t keys[] = {0, KEY_F1, KEY_F1 + 1, 0, 0, 0, 0, 0, 0, 0, KEY_F1 + 2, KEY_F1 + 3};
      accel.InsertItem(key, KeyCode(keys[key], 0));
    }
    set = std::make_unique<utc_RegisterKartenSet>(dialog.get(), list.get(), &accel);
  }
  ~CardDialog() {
    set.reset();
    list.reset();
    dialog.reset();
  }
  std::int32_t Action(utc_RegisterKarte* card) {
    const auto id = static_cast<std::uint16_t>(120 + card->GetCardId() - 110);
    actions.push_back(std::to_string(card->GetCardId()) + ":" + std::to_string(card->GetPendingAction()));
    if (card->GetPendingAction() == CARD_BUILD) {
      auto* edit = new Edit(card);
      edit->SetPosSizePixel(Point{20, 20}, Size{100, 24});
      list->Insert(new utc_CtrlHook(edit, id, KIND_UTCEDIT));
    } else {
      card->ApplyToControl(list.get(), id);
    }
    return 0;
  }
  void AddCards(bool shared = false) {
    for (std::uint16_t i = 0; i < 3; ++i) {
      const auto card = static_cast<std::uint16_t>(110 + i);
      rows[i][0] = t_RegisterNavRow{static_cast<std::uint16_t>(120 + i), 998, 999, 0, 0};
      rows[i][1] = t_RegisterNavRow{0, 0, 0, 0, 0};
      ASSERT_EQ(set->AddCard(String("Karte ") + String(char('1' + i)), static_cast<std::uint16_t>(100 + i), card,
                             tl_MakeLink<&CardDialog::Action>(this), rows[i], rows[i],
                             static_cast<std::uint16_t>(120 + i), static_cast<std::uint16_t>(120 + i),
                             shared && i > 0),
                RC_OK);
    }
  }
  std::unique_ptr<ModelessDialog> dialog;
  std::unique_ptr<utc_ControlList> list;
  Accelerator accel;
  std::unique_ptr<utc_RegisterKartenSet> set;
  std::vector<std::string> actions;
  t_RegisterNavRow rows[3][2];
  // Outside the cards: 5 leads forward into the cards, 6 back into them.
  t_RegisterNavRow outside[3] = {{5, 0, 998, 0, 0}, {6, 999, 0, 0, 0}, {0, 0, 0, 0, 0}};
};

class UtcReg : public TkGui {
 protected:
  void TearDown() override {
    LoadResources();
    TkGui::TearDown();
  }
};

TEST_F(UtcReg, CardsAreBuiltArrangedAndSelected) {
  CardDialog d;
  d.AddCards();
  EXPECT_EQ(d.actions, (std::vector<std::string>{"110:1", "111:1", "112:1"}));
  EXPECT_EQ(d.set->GetCurrentId(), 0);
  d.set->Arrange(2, 80, 111, true, d.outside, d.outside, 5, 6, 998, 999);
  // Tabs from the right: the last card's at 220, then 137 and 54.
  EXPECT_EQ(d.set->FindCard(112)->GetTab()->GetPosPixel(), (Point{10 + 220, 40 - 17}));
  EXPECT_EQ(d.set->FindCard(111)->GetTab()->GetPosPixel(), (Point{10 + 137, 23}));
  EXPECT_EQ(d.set->FindCard(110)->GetTab()->GetPosPixel(), (Point{10 + 54, 23}));
  EXPECT_EQ(d.set->GetCurrentId(), 111);
  EXPECT_TRUE(d.set->FindCard(111)->IsEnabled());
  EXPECT_FALSE(d.set->FindCard(110)->IsEnabled());
  // A tab click selects its card.
  d.dialog->Show();
  ui_DriveClick(d.set->FindCard(112)->GetTab());
  EXPECT_EQ(d.set->GetCurrentId(), 112);
  EXPECT_TRUE(d.set->FindCard(112)->GetTab()->HasFocus());
  // A picture for a person to look at.
  app->Reschedule();
  EXPECT_TRUE(d.dialog->SaveImage(std::string(KX_BINARY_DIR) + "/tk_cards_600.png"));
}

TEST_F(UtcReg, DeactivateLinkCanVetoAChange) {
  CardDialog d;
  d.AddCards();
  d.set->Arrange(1, 80, 110, true, d.outside, d.outside, 5, 6, 998, 999);
  struct Links {
    std::vector<std::string> seen;
    std::int32_t answer = 0;
    std::int32_t Deactivate(utc_RegisterKartenSet* s) {
      seen.push_back("deactivate " + std::to_string(s->GetRequestedCard()->GetCardId()));
      return answer;
    }
    std::int32_t Activate(utc_RegisterKartenSet*) { seen.push_back("activate"); return 0; }
    std::int32_t Selected(utc_RegisterKartenSet*) { seen.push_back("selected"); return 0; }
  } links;
  d.set->SetDeactivateHdl(tl_MakeLink<&Links::Deactivate>(&links));
  d.set->SetActivateHdl(tl_MakeLink<&Links::Activate>(&links));
  d.set->SetCardSelectedHdl(tl_MakeLink<&Links::Selected>(&links));
  d.set->SelectCard(112, false);
  EXPECT_EQ(d.set->GetCurrentId(), 110);
  EXPECT_TRUE(d.set->FindCard(110)->IsSelected());
  EXPECT_FALSE(d.set->FindCard(112)->IsSelected());
  links.answer = 1;
  d.set->SelectCard(110, false);  // the current card again: links run, nothing changes
  EXPECT_EQ(links.seen, (std::vector<std::string>{"deactivate 112", "deactivate 110", "activate", "selected"}));
  EXPECT_TRUE(d.set->FindCard(110)->IsSelected());
}

TEST_F(UtcReg, DisabledCardsCannotBeChosenAndKeysPassThem) {
  CardDialog d;
  d.AddCards();
  d.set->Arrange(1, 80, 112, true, d.outside, d.outside, 5, 6, 998, 999);
  d.list->Complete(0, &d.accel, 1, nullptr);
  d.set->DisableCard(110);
  EXPECT_FALSE(d.set->FindCard(110)->GetTab()->IsEnabled());
  EXPECT_EQ(d.actions.back(), "110:4");
  d.set->SelectCard(110, false);
  EXPECT_EQ(d.set->GetCurrentId(), 112);
  d.dialog->Show();
  app->InsertAccel(&d.accel);
  ui_DriveFocus(d.set->FindCard(112)->GetTab());
  ui_DriveKey(KeyCode(KEY_F1 + 1, 0));  // item 2 on the last tab: past the disabled first to the second
  EXPECT_EQ(d.set->GetCurrentId(), 111);
  EXPECT_TRUE(d.set->FindCard(111)->GetTab()->HasFocus());
  ui_DriveKey(KeyCode(KEY_F1 + 2, 0));  // item 10 from a tab above: into the card
  EXPECT_EQ(d.list->GetFocusId(), 121);
  ui_DriveKey(KeyCode(KEY_F1 + 2, 0));  // on to the forward placeholder: the field after the set
  EXPECT_EQ(d.list->GetFocusId(), 6);
  ui_DriveKey(KeyCode(KEY_F1 + 3, 0));  // back from 6: into the current card's last control
  EXPECT_EQ(d.list->GetFocusId(), 121);
  app->RemoveAccel(&d.accel);
}

TEST_F(UtcReg, SharedCardsChangeOnlyTheirTabUnlessCurrent) {
  CardDialog d;
  d.AddCards(true);
  EXPECT_EQ(d.actions, (std::vector<std::string>{"110:1"}));
  d.set->Arrange(1, 80, 110, true, d.outside, d.outside, 5, 6, 998, 999);
  d.set->DisableCard(111);
  EXPECT_FALSE(d.set->FindCard(111)->GetTab()->IsEnabled());
  EXPECT_EQ(d.actions.size(), 1u);
  d.set->EnableCard(111);
  d.set->SelectCard(111, false);
  EXPECT_EQ(d.actions.back(), "110:3");
  d.set->DisableCard(111);
  EXPECT_EQ(d.actions.back(), "110:4");
  EXPECT_FALSE(d.set->FindCard(110)->IsEnabled());
}

TEST_F(UtcReg, DestroyingTheSetRemovesCardsTabsAndControls) {
  CardDialog d;
  d.AddCards();
  d.set->Arrange(3, 80, 110, true, d.outside, d.outside, 5, 6, 998, 999);
  EXPECT_EQ(d.set->FindCard(110)->GetTab()->GetPosPixel(), (Point{10, 40 + 150 - 3}));
  d.set.reset();
  EXPECT_EQ(d.actions, (std::vector<std::string>{"110:1", "111:1", "112:1", "110:2", "111:2", "112:2"}));
  EXPECT_EQ(d.list->Count(), 2u);  // the two fields outside the cards
  EXPECT_EQ(d.list->GetControl(121), nullptr);
}

}  // namespace
