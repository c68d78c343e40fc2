#include "platform/net/net_vinanswer.h"

#include <pugixml.hpp>

#include <charconv>
#include <limits>
#include <sstream>

#include "platform/tools/tl_cp1252.h"

namespace {

// The first failure of a read, by element and attribute.
struct Reader {
  std::string error;

  bool Text(const pugi::xml_node& node, const char* name, std::string* out) {
    const char* v = node.attribute(name).value();
    const std::size_t n = std::char_traits<char>::length(v);
    if (n > kNetVinMaxText) return Fail(node, name, "too long");
    *out = cp1252_FromUtf8Shown(std::string_view(v, n));
    return true;
  }

  template <typename T>
  bool Number(const pugi::xml_node& node, const char* name, T* out) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return Fail(node, name, "missing");
    const char* v = a.value();
    const char* end = v + std::char_traits<char>::length(v);
    long long value = 0;
    const auto [p, ec] = std::from_chars(v, end, value);
    if (ec != std::errc() || p != end || p == v) return Fail(node, name, "not a number");
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
      return Fail(node, name, "out of range");
    *out = static_cast<T>(value);
    return true;
  }

  bool Fail(const pugi::xml_node& node, const char* name, const char* what) {
    if (error.empty()) error = std::string(node.name()) + "/@" + name + ": " + what;
    return false;
  }

  // The children named `name` of `parent`, bounded in number.
  bool Count(const pugi::xml_node& parent, const char* name) {
    std::size_t n = 0;
    for (pugi::xml_node c = parent.child(name); c; c = c.next_sibling(name))
      if (++n > kNetVinMaxEntries) return Fail(parent, name, "too many entries");
    return true;
  }
};

void Put(pugi::xml_node& node, const char* name, const std::string& text) {
  node.append_attribute(name) = cp1252_ToUtf8(text).c_str();
}

void Put(pugi::xml_node& node, const char* name, int value) { node.append_attribute(name) = value; }

}  // namespace

std::string net_VinAnswerToXml(const NetVinAnswer& answer) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("vinAnswer");
  Put(root, "vin", answer.vin);
  pugi::xml_node eq = root.append_child("equipment");
  for (const NetVinEquipment& e : answer.equipment) {
    pugi::xml_node n = eq.append_child("av");
    Put(n, "t1", e.text1);
    Put(n, "t2", e.text2);
    Put(n, "t3", e.text3);
    Put(n, "n1", e.number1);
    Put(n, "n2", e.number2);
    Put(n, "n3", e.number3);
    Put(n, "t4", e.text4);
    Put(n, "t5", e.text5);
  }
  pugi::xml_node vs = root.append_child("vehicles");
  for (const NetVinVehicle& v : answer.vehicles) {
    pugi::xml_node n = vs.append_child("vehicle");
    Put(n, "kind", v.kind);
    Put(n, "maker", v.maker);
    Put(n, "mainType", v.mainType);
    Put(n, "subType", v.subType);
    Put(n, "variant", v.variant);
    Put(n, "bz", v.bz);
    Put(n, "kz", v.kz);
    Put(n, "bzp", v.bzp);
    for (const NetVinKey& k : v.keys) {
      pugi::xml_node kn = n.append_child("key");
      Put(kn, "fzaMa", k.fzaMa);
      Put(kn, "hst", k.hst);
      Put(kn, "htMa", k.htMa);
      Put(kn, "utRefTx", k.utRefTx);
      Put(kn, "text", k.text);
    }
  }
  pugi::xml_node cs = root.append_child("colours");
  for (const NetVinColour& c : answer.colours) {
    pugi::xml_node n = cs.append_child("colour");
    Put(n, "id", c.id);
    Put(n, "code", c.code);
    Put(n, "description", c.description);
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool net_VinAnswerFromXml(std::string_view xml, NetVinAnswer* answer, std::string* error) {
  *answer = NetVinAnswer{};
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  Reader r;
  NetVinAnswer a;
  const pugi::xml_node root = doc.child("vinAnswer");
  if (!parsed) {
    r.error = std::string("not well-formed XML: ") + parsed.description() + " at offset " +
              std::to_string(parsed.offset);
  } else if (!root) {
    r.error = "no vinAnswer element";
  } else {
    bool ok = r.Text(root, "vin", &a.vin);
    const pugi::xml_node eq = root.child("equipment");
    ok = ok && r.Count(eq, "av");
    for (pugi::xml_node n = eq.child("av"); ok && n; n = n.next_sibling("av")) {
      NetVinEquipment e;
      ok = r.Text(n, "t1", &e.text1) && r.Text(n, "t2", &e.text2) && r.Text(n, "t3", &e.text3) &&
           r.Number(n, "n1", &e.number1) && r.Number(n, "n2", &e.number2) && r.Number(n, "n3", &e.number3) &&
           r.Text(n, "t4", &e.text4) && r.Text(n, "t5", &e.text5);
      a.equipment.push_back(std::move(e));
    }
    const pugi::xml_node vs = root.child("vehicles");
    ok = ok && r.Count(vs, "vehicle");
    for (pugi::xml_node n = vs.child("vehicle"); ok && n; n = n.next_sibling("vehicle")) {
      NetVinVehicle v;
      ok = r.Number(n, "kind", &v.kind) && r.Number(n, "maker", &v.maker) && r.Number(n, "mainType", &v.mainType) &&
           r.Number(n, "subType", &v.subType) && r.Number(n, "variant", &v.variant) && r.Number(n, "bz", &v.bz) &&
           r.Number(n, "kz", &v.kz) && r.Number(n, "bzp", &v.bzp) && r.Count(n, "key");
      for (pugi::xml_node k = n.child("key"); ok && k; k = k.next_sibling("key")) {
        NetVinKey key;
        ok = r.Number(k, "fzaMa", &key.fzaMa) && r.Number(k, "hst", &key.hst) && r.Number(k, "htMa", &key.htMa) &&
             r.Number(k, "utRefTx", &key.utRefTx) && r.Text(k, "text", &key.text);
        v.keys.push_back(std::move(key));
      }
      a.vehicles.push_back(std::move(v));
    }
    const pugi::xml_node cs = root.child("colours");
    ok = ok && r.Count(cs, "colour");
    for (pugi::xml_node n = cs.child("colour"); ok && n; n = n.next_sibling("colour")) {
      NetVinColour c;
      ok = r.Text(n, "id", &c.id) && r.Text(n, "code", &c.code) && r.Text(n, "description", &c.description);
      a.colours.push_back(std::move(c));
    }
    if (ok) {
      *answer = std::move(a);
      return true;
    }
  }
  if (error) *error = r.error;
  return false;
}
