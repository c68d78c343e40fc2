// Posted calls: work that must wait until the current event has been
// handled is posted to the application as user event 100 and delivered
// from the event loop, but only while its target is still alive. Every
// object that can be the target of a posted call registers itself with
// ut_LinkAsynchron in its constructor and unregisters with
// ut_UnLinkAsynchron first thing in its destructor; a call posted for an
// object that is gone is dropped.
#pragma once

#include <cstdint>

#include "platform/tools/tl_link.h"

constexpr std::uint32_t UT_ASYNC_EVENT = 100;
constexpr std::uint16_t ASYNC_FREE = 1;  // the application frees the record after delivery

struct t_AsyncCall {
  Link link;  // object and handler; a plain function when the object is null
  std::uint16_t flags = 0;
  void* argument = nullptr;
};

// Registers a live target (an object, or for object-less links the handler's
// address). Null or a target already registered: parameter error, no change.
void ut_LinkAsynchron(const void* target);
// Removes a live target; one that is not registered is ignored, null is a
// parameter error.
void ut_UnLinkAsynchron(const void* target);
bool ut_IsLinkedAsynchron(const void* target);

// Posts link(argument) as event 100 in a record the application frees
// after delivery. False when there is no application to post to (the call
// is then not made).
bool ut_PostAsyncCall(const Link& link, void* argument);

// The application's handling of a user event: for event 100 calls the
// record's link when its target is alive (else drops it silently); any other
// event is a parameter error. Frees the record when its flags say so.
void ut_DeliverUserEvent(std::uint32_t event, void* data);
