// The toolkit link: an object pointer and a static handler that receives the
// object and one argument. Dialogs and controls hand links around as their
// callbacks; an empty link calls nothing.
//
// A link to a member function `std::int32_t Class::Member(Arg*)`:
//     Link l = tl_MakeLink<&Class::Member>(this);
// A link to a plain function `std::int32_t Fn(void* object, void* arg)`
// (called with a null object): Link(nullptr, &Fn).
#pragma once

#include <cstdint>

using tl_LinkHandler = std::int32_t (*)(void* object, void* arg);

class Link {
 public:
  Link() = default;
  Link(void* object, tl_LinkHandler handler) : m_object(object), m_handler(handler) {}

  // Calls the handler with the object and arg; 0 when the link has no handler.
  std::int32_t Call(void* arg) const { return m_handler ? m_handler(m_object, arg) : 0; }

  bool IsSet() const { return m_handler != nullptr; }
  void* GetInstance() const { return m_object; }
  tl_LinkHandler GetFunction() const { return m_handler; }

  bool operator==(const Link& other) const = default;

 private:
  void* m_object = nullptr;
  tl_LinkHandler m_handler = nullptr;
};

namespace tl_detail {
template <auto Member>
struct LinkMember;
template <class C, class R, class A, R (C::*Member)(A)>
struct LinkMember<Member> {
  using Class = C;
  static std::int32_t Stub(void* object, void* arg) {
    if (!object) return 0;
    return static_cast<std::int32_t>((static_cast<C*>(object)->*Member)(static_cast<A>(arg)));
  }
};
}  // namespace tl_detail

// A link that calls Member on object (the member takes one pointer argument);
// with a null object the link calls nothing and gives 0.
template <auto Member>
Link tl_MakeLink(typename tl_detail::LinkMember<Member>::Class* object) {
  return Link(object, &tl_detail::LinkMember<Member>::Stub);
}
