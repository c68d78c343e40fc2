// The library's exception: a message and a reason number. Thrown inside the
// library only; the run control turns it into a result code at every step of
// a run, so none crosses the exported functions.
#pragma once

#include <string>

namespace nvx {

class CNvxException {
 public:
  explicit CNvxException(int reason) : code_(ErrNoToException(reason)), reason_(reason) {}
  CNvxException(std::string message, int reason)
      : code_(ErrNoToException(reason)), reason_(reason), message_(std::move(message)) {}
  virtual ~CNvxException() = default;

  // Error code of a reason number (1..9 as they stand, 10 -> 12, 11 -> 13,
  // any other 0); the reason's text goes to the trace.
  static int ErrNoToException(int reason);

  int Code() const { return code_; }
  int Reason() const { return reason_; }
  const std::string& Message() const { return message_; }
  // The message, or "Reason <n>" when it is empty.
  std::string Text() const;

 private:
  int code_;
  int reason_;
  std::string message_;
};

}  // namespace nvx
