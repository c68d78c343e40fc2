// Text stream on a growing memory buffer, used to compose multi-part trace
// texts.
#pragma once

#include <sstream>

class cv2Ostrstream : public std::ostringstream {
 public:
  cv2Ostrstream() = default;
};
