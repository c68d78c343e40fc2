// Type-approval keys: the 4-character manufacturer key and the 3-character
// type key of the registration papers, held normalised (trimmed, upper
// case, short keys padded with leading zeros), and c_Kba, the pair as an
// identification criterion that can lead a vehicle search.
#pragma once

#include "platform/tools/tl_string.h"

class cVO_KBA_HST {
 public:
  explicit cVO_KBA_HST(const char* text = "") { cVO_KBA_HST::Set(text); }
  virtual ~cVO_KBA_HST() = default;
  virtual void Set(const char* text);
  const String& GetValue() const { return m_value; }
  // 1 to 4 characters and not "0000".
  bool IsValid() const;

 private:
  String m_value;
};

class c_KBA_HST : public cVO_KBA_HST {
 public:
  using cVO_KBA_HST::cVO_KBA_HST;
};

class cVO_KBA_TYP {
 public:
  explicit cVO_KBA_TYP(const char* text = "") { cVO_KBA_TYP::Set(text); }
  virtual ~cVO_KBA_TYP() = default;
  virtual void Set(const char* text);
  const String& GetValue() const { return m_value; }
  // 1 to 3 characters and not "000".
  bool IsValid() const;

 private:
  String m_value;
};

class c_KBA_TYP : public cVO_KBA_TYP {
 public:
  using cVO_KBA_TYP::cVO_KBA_TYP;
};

class c_KBA_HSTTYP {
 public:
  c_KBA_HSTTYP() : m_hst(""), m_typ("") {}
  virtual ~c_KBA_HSTTYP() = default;
  virtual void SetHst(const char* text) { m_hst.Set(text); }
  virtual void SetTyp(const char* text) { m_typ.Set(text); }
  const c_KBA_HST& GetHst() const { return m_hst; }
  const c_KBA_TYP& GetTyp() const { return m_typ; }
  bool IsValid() const { return m_hst.IsValid() && m_typ.IsValid(); }

 private:
  c_KBA_HST m_hst;
  c_KBA_TYP m_typ;
};

// An identification criterion: entered (active) and chosen to lead.
class c_Leadable {
 public:
  c_Leadable(bool leading, bool active) : m_leading(leading), m_active(active) {}
  virtual ~c_Leadable() = default;
  // Chosen and usable.
  virtual bool IsLeading() const { return m_leading && IsValid(); }
  virtual void SetLeading(bool leading) { m_leading = leading; }
  virtual bool IsValid() const { return m_active; }
  virtual void SetActive(bool active) { m_active = active; }
  // The selection object a leading criterion supplies; none here.
  virtual void* GetSelector() const { return nullptr; }

 private:
  bool m_leading;
  bool m_active;
};

class c_Kba : public c_Leadable {
 public:
  c_Kba() : c_Leadable(false, false) {}
  // Active and both keys valid.
  bool IsValid() const override { return c_Leadable::IsValid() && m_keys.IsValid(); }
  c_KBA_HSTTYP& Keys() { return m_keys; }
  const c_KBA_HSTTYP& Keys() const { return m_keys; }

 private:
  c_KBA_HSTTYP m_keys;
};
