// Three small shared facilities of the dialogs: the deferred-call list that
// postpones control handlers while a dialog fills itself and runs them
// afterwards in order; appending a price-history row to a case tree; an
// owning list of toolkit strings.
#pragma once

#include <cstdint>

#include "base/ut_rc.h"
#include "platform/tools/tl_link.h"
#include "platform/tools/tl_list.h"
#include "platform/tools/tl_string.h"

struct t_NdKVRRKAKT;

// Elements move between the queue and the free list; they are freed only by
// Kxg_AufrufListeFreigeben (or the list's destructor).
struct Kxg_AufrufListe {
  List queue;
  List free;
  Kxg_AufrufListe() = default;
  ~Kxg_AufrufListe();
  Kxg_AufrufListe(const Kxg_AufrufListe&) = delete;
  Kxg_AufrufListe& operator=(const Kxg_AufrufListe&) = delete;
};

// Queues the call: 0, or RC_NOMEM (the call is lost, the queue unchanged).
RC Kxg_AufrufMerken(Kxg_AufrufListe* list, const Link& link, void* arg);
// Runs the queued calls in order, also those queued meanwhile; 0.
RC Kxg_AufrufeAbarbeiten(Kxg_AufrufListe* list);
// Runs the first queued call; its handler's result, RC_OK when none is queued.
std::int32_t Kxg_AufrufAusfuehren(Kxg_AufrufListe* list);
void Kxg_AufrufeVerwerfen(Kxg_AufrufListe* list);
bool Kxg_AufrufeVorhanden(const Kxg_AufrufListe* list);
void Kxg_AufrufListeFreigeben(Kxg_AufrufListe* list);

// Appends a price-history row (the case number, now or just after the case's
// newest price-history moment so that the key stays unique, the kind, the currency
// code of the current mode and the four values): 0, or RC_FAIL when the tree
// or the kind is missing or no row could be added (the tree then unchanged).
RC Kxg_AddKaphZeile(t_NdKVRRKAKT* tree, const char* kind, double vweEnd, std::int16_t vweEndInd, double vweEndMd,
                    std::int16_t vweEndMdInd, double auszeich, std::int16_t auszeichInd, double vkWieder,
                    std::int16_t vkWiederInd);

// An owning list of toolkit strings.
class c_StringList : public List {
 public:
  c_StringList() = default;
  ~c_StringList() override;
  c_StringList(const c_StringList&) = delete;
  c_StringList& operator=(const c_StringList&) = delete;
  // Appends a copy: 0, or RC_NOMEM and nothing appended.
  RC Insert(const char* text);
  String* GetString(std::uint32_t index) const { return static_cast<String*>(GetObject(index)); }
};
