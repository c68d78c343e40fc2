// Owner of one heap text block (made with new char[] and announced to the
// memory trace): the block is withdrawn and deleted when the holder ends or
// takes another block.
#pragma once

class ut_TextHolder {
 public:
  ut_TextHolder() = default;
  explicit ut_TextHolder(char* text) : m_pText(text) {}
  ~ut_TextHolder();
  ut_TextHolder(const ut_TextHolder&) = delete;
  ut_TextHolder& operator=(const ut_TextHolder&) = delete;
  ut_TextHolder(ut_TextHolder&& other) noexcept;
  ut_TextHolder& operator=(ut_TextHolder&& other) noexcept;

  // Takes ownership of text, releasing the block held before.
  void Set(char* text);
  char* Get() const { return m_pText; }

 private:
  void Release();

  char* m_pText = nullptr;
};
