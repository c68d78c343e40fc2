// Copies single columns of a catalogue row into the case tree: a column
// that is NULL in the row (or no row at all) never overwrites the case's
// value, and the case column's NULL indicator follows the row's (-1
// without a row). For a column without indicator the caller passes 0 for a
// value (a non-empty text, a number not 0) and -1 otherwise.
#pragma once

#include <cstdint>

class c_RowCopy {
 public:
  // A row is bound and the indicator is not -1.
  bool HasValue(std::int16_t sourceInd) const { return m_bound && sourceInd != -1; }
  // At most n characters, terminated at position n (the target holds n + 1).
  void CopyText(char* target, std::int16_t n, const char* source, std::int16_t sourceInd) const;
  // -1, or the source's indicator when a row is bound.
  void CopyIndicator(std::int16_t* target, std::int16_t sourceInd) const;
  void CopyTextInd(char* target, std::int16_t* targetInd, std::int16_t n, const char* source,
                   std::int16_t sourceInd) const;
  void CopyShort(std::int16_t* target, std::int16_t value, std::int16_t sourceInd) const;
  void CopyChar(std::int8_t* target, std::int8_t value, std::int16_t sourceInd) const;
  void CopyLong(std::int32_t* target, std::int32_t value, std::int16_t sourceInd) const;
  void CopyDouble(double* target, double value, std::int16_t sourceInd) const;
  void CopyShortInd(std::int16_t* target, std::int16_t* targetInd, std::int16_t value, std::int16_t sourceInd) const;
  void CopyCharInd(std::int8_t* target, std::int16_t* targetInd, std::int8_t value, std::int16_t sourceInd) const;
  void CopyLongInd(std::int32_t* target, std::int16_t* targetInd, std::int32_t value, std::int16_t sourceInd) const;
  void CopyDoubleInd(double* target, std::int16_t* targetInd, double value, std::int16_t sourceInd) const;

 protected:
  bool m_bound = false;
};

// The copier of one reference row type; created on the stack, bound with
// SetRow (a null row copies nothing).
template <class Row>
class c_RowToAzCopy : public c_RowCopy {
 public:
  c_RowToAzCopy& SetRow(const Row* row) {
    m_pRow = row;
    m_bound = row != nullptr;
    return *this;
  }
  const Row* GetRow() const { return m_pRow; }

 private:
  const Row* m_pRow = nullptr;
};
