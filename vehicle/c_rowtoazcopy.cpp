#include "vehicle/c_rowtoazcopy.h"

#include <cstring>

void c_RowCopy::CopyText(char* target, std::int16_t n, const char* source, std::int16_t sourceInd) const {
  if (!HasValue(sourceInd) || target == nullptr || source == nullptr || n < 0) return;
  std::strncpy(target, source, static_cast<std::size_t>(n));
  target[n] = '\0';
}

void c_RowCopy::CopyIndicator(std::int16_t* target, std::int16_t sourceInd) const {
  *target = m_bound ? sourceInd : static_cast<std::int16_t>(-1);
}

void c_RowCopy::CopyTextInd(char* target, std::int16_t* targetInd, std::int16_t n, const char* source,
                            std::int16_t sourceInd) const {
  CopyText(target, n, source, sourceInd);
  CopyIndicator(targetInd, sourceInd);
}

void c_RowCopy::CopyShort(std::int16_t* target, std::int16_t value, std::int16_t sourceInd) const {
  if (HasValue(sourceInd)) *target = value;
}

void c_RowCopy::CopyChar(std::int8_t* target, std::int8_t value, std::int16_t sourceInd) const {
  if (HasValue(sourceInd)) *target = value;
}

void c_RowCopy::CopyLong(std::int32_t* target, std::int32_t value, std::int16_t sourceInd) const {
  if (HasValue(sourceInd)) *target = value;
}

void c_RowCopy::CopyDouble(double* target, double value, std::int16_t sourceInd) const {
  if (HasValue(sourceInd)) *target = value;
}

void c_RowCopy::CopyShortInd(std::int16_t* target, std::int16_t* targetInd, std::int16_t value,
                             std::int16_t sourceInd) const {
  CopyShort(target, value, sourceInd);
  CopyIndicator(targetInd, sourceInd);
}

void c_RowCopy::CopyCharInd(std::int8_t* target, std::int16_t* targetInd, std::int8_t value,
                            std::int16_t sourceInd) const {
  CopyChar(target, value, sourceInd);
  CopyIndicator(targetInd, sourceInd);
}

void c_RowCopy::CopyLongInd(std::int32_t* target, std::int16_t* targetInd, std::int32_t value,
                            std::int16_t sourceInd) const {
  CopyLong(target, value, sourceInd);
  CopyIndicator(targetInd, sourceInd);
}

void c_RowCopy::CopyDoubleInd(double* target, std::int16_t* targetInd, double value, std::int16_t sourceInd) const {
  CopyDouble(target, value, sourceInd);
  CopyIndicator(targetInd, sourceInd);
}
