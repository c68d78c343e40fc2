// Tab cards: a set of cards of one dialog, each an area of the dialog's
// resource with a tab that selects it. The set brings the selected card to
// the front, enables, disables, hides and shows whole cards with their
// controls, lays the tab row out above or below the cards, and moves the
// keyboard focus across tabs, cards and the rest of the dialog by
// navigation rows. All sets are chained, because the keys cross sets.
//
// A card does not know its controls: it sets a pending action and calls its
// action link with itself; the dialog builds the card's controls (action 1)
// or calls ApplyToControl for each of them (actions 2 to 6).
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_link.h"
#include "platform/tools/tl_list.h"
#include "toolkit/utc_butt.h"
#include "toolkit/utc_list.h"

class Accelerator;

// A navigation row; a list of rows ends with a row whose control is 0.
struct t_RegisterNavRow {
  std::uint16_t control;
  std::uint16_t back;     // target for items 3, 11 and 241
  std::uint16_t forward;  // target for items 4, 10 and 240
  std::uint16_t up;       // target for item 1
  std::uint16_t down;     // target for item 2
};

// Pending actions of a card.
constexpr std::uint16_t CARD_BUILD = 1;
constexpr std::uint16_t CARD_REMOVE = 2;
constexpr std::uint16_t CARD_ENABLE = 3;
constexpr std::uint16_t CARD_DISABLE = 4;
constexpr std::uint16_t CARD_HIDE = 5;
constexpr std::uint16_t CARD_SHOW = 6;

class utc_RegisterKartenReiter : public utc_Button {
 public:
  utc_RegisterKartenReiter(Window* parent, const ResId& id);
  void SetSelected(bool selected);
  bool IsSelected() const { return m_selected; }
  void Paint(const Rect& rect) override;

 private:
  friend class utc_RegisterKartenSet;
  bool m_selected = false;
  bool m_painting = false;
  bool m_firstTab = false;
  bool m_lastTab = false;
  bool m_rowAbove = false;
};

class utc_RegisterKarte : public Control {
 public:
  utc_RegisterKarte(Window* dialog, utc_ControlList* controlList, const String& tabText, std::uint16_t resId,
                    std::uint16_t cardId, const Link& actionLink, bool shared);
  void SetSelected(bool selected);
  bool IsSelected() const { return m_selected; }
  // Applies the pending action to one control of the card.
  void ApplyToControl(utc_ControlList* controlList, std::uint16_t controlId);
  std::uint16_t GetPendingAction() const { return m_action; }
  std::uint16_t GetCardId() const { return m_cardId; }
  utc_RegisterKartenReiter* GetTab() const { return m_tab; }
  bool IsShared() const { return m_shared; }
  void Paint(const Rect& rect) override;

 private:
  friend class utc_RegisterKartenSet;
  void RunAction(std::uint16_t action);

  bool m_selected = false;
  bool m_painting = false;
  utc_RegisterKartenReiter* m_tab = nullptr;
  std::uint16_t m_cardId;
  Link m_actionHdl;
  const t_RegisterNavRow* m_orderRows = nullptr;
  const t_RegisterNavRow* m_arrowRows = nullptr;
  std::uint16_t m_firstControl = 0;
  std::uint16_t m_lastControl = 0;
  std::uint16_t m_action = 0;
  bool m_shared;
  bool m_visible = true;
  bool m_enabled = true;
};

class utc_RegisterKartenSet {
 public:
  utc_RegisterKartenSet(Window* dialog, utc_ControlList* controlList, Accelerator* accel);
  // Runs action 2 for every card with a page of its own, deletes cards and
  // tabs from the control list and leaves the chain of sets.
  ~utc_RegisterKartenSet();
  utc_RegisterKartenSet(const utc_RegisterKartenSet&) = delete;
  utc_RegisterKartenSet& operator=(const utc_RegisterKartenSet&) = delete;

  RC AddCard(const String& tabText, std::uint16_t resId, std::uint16_t cardId, const Link& actionLink,
             const t_RegisterNavRow* orderRows, const t_RegisterNavRow* arrowRows, std::uint16_t firstControl,
             std::uint16_t lastControl, bool shared);
  // Modes 1 and 2 put the tab row above the cards, 3 and 4 below; 1 and 3
  // from the left, 2 and 4 from the right.
  void Arrange(int mode, std::int32_t tabWidth, std::uint16_t selectId, bool stacked,
               const t_RegisterNavRow* orderTable, const t_RegisterNavRow* arrowTable, std::uint16_t before,
               std::uint16_t after, std::uint16_t backPlaceholder, std::uint16_t forwardPlaceholder);
  void SelectCard(std::uint16_t cardId, bool focusTab);
  std::uint16_t GetCurrentId() const;
  utc_RegisterKarte* GetRequestedCard() const { return m_requested; }
  void EnableCard(std::uint16_t cardId);
  void DisableCard(std::uint16_t cardId);
  void HideCard(std::uint16_t cardId);
  void ShowCard(std::uint16_t cardId);
  utc_RegisterKarte* FindCard(std::uint16_t cardId) const;
  void RefreshTabs();

  Link SetKeyHdl(const Link& link);
  Link SetDeactivateHdl(const Link& link);
  Link SetActivateHdl(const Link& link);
  Link SetCardSelectedHdl(const Link& link);

  // The dialog accelerator's handler after Arrange: 1 when it moved the focus.
  std::int32_t KeyHandler(Accelerator* accel);

 private:
  std::int32_t TabClickHandler(utc_Button* tab);
  bool AllowChange();
  void ChangeCard(std::uint16_t cardId, std::uint16_t action);
  utc_RegisterKarte* CardAt(std::uint32_t index) const;
  std::uint16_t ResolveEnds(std::uint16_t id, std::uint16_t item, bool back) const;
  std::uint16_t Target(std::uint16_t focused, std::uint16_t item);

  Window* m_dialog;
  utc_ControlList* m_controlList;
  Accelerator* m_accel;
  const t_RegisterNavRow* m_orderTable = nullptr;
  const t_RegisterNavRow* m_arrowTable = nullptr;
  std::uint16_t m_before = 0;
  std::uint16_t m_after = 0;
  std::uint16_t m_backPlaceholder = 0;
  std::uint16_t m_forwardPlaceholder = 0;
  List m_cards{1024, 16, 16};
  utc_RegisterKartenSet* m_next = nullptr;
  bool m_stacked = false;
  bool m_sharedPage = false;
  bool m_tabsAbove = true;
  Link m_keyHdl;
  Link m_deactivateHdl;
  Link m_activateHdl;
  Link m_selectedHdl;
  utc_RegisterKarte* m_first = nullptr;
  utc_RegisterKarte* m_current = nullptr;
  utc_RegisterKarte* m_requested = nullptr;
};
