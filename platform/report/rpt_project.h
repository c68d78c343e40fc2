// Layout project files: the text form in which the report engine keeps a
// layout. A project is a sequence of lines; each line is
//   - a property "Key=Value" (the key is everything before the first "="),
//   - a block header "[Name]", followed by a "{" line, the block's lines and
//     a "}" line,
//   - or blank (nothing but blanks and TABs).
// Every line may be indented by blanks and TABs. Keys may hold "/" and "."
// ("DefaultFont/Size"); values are kept as written, unescaped.
//
// Invariant: reading a text and writing the project back gives the same
// bytes (indentation, blank lines, line ends and a missing last line end
// included). Nodes made in code have no recorded indentation and are written
// with one blank per nesting level.
//
// Lengths in a project are thousandths of a millimetre.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct rpt_Node {
  enum class Kind : std::uint8_t { Property, Block, Blank };
  Kind kind = Kind::Property;
  std::string key;          // property key or block name (no brackets)
  std::string value;        // property value
  std::string indent;       // leading blanks/TABs of the property or header line; a blank line's whole text
  std::string headerTail;   // blanks after "]" of a block header
  std::string openLine;     // the block's "{" line as read ("" for a node made in code)
  std::string closeLine;    // the block's "}" line as read
  std::vector<rpt_Node> children;
  std::int32_t line = 0;    // line number in the file read (from 1); 0 for a node made in code

  static rpt_Node Property(std::string key, std::string value);
  static rpt_Node Block(std::string name);

  // The first child block of the name; null when there is none.
  const rpt_Node* FindBlock(const std::string& name) const;
  rpt_Node* FindBlock(const std::string& name);
  // Every child block of the name, in order.
  std::vector<const rpt_Node*> Blocks(const std::string& name) const;
  // The value of the first child property of the key; null when there is none.
  const std::string* Find(const std::string& key) const;
  // The value of the property, or the fallback when it is missing.
  std::string Get(const std::string& key, const std::string& fallback = std::string()) const;
  // The property as a whole number (leading blanks, sign, digits; anything
  // else ends the number), or the fallback when it is missing or holds no digit.
  std::int64_t GetNumber(const std::string& key, std::int64_t fallback) const;
  // "True"/"False" (any case) or a number (non-zero is true); the fallback otherwise.
  bool GetFlag(const std::string& key, bool fallback) const;
  // Sets the first property of the key, appending it when there is none.
  void Set(const std::string& key, const std::string& value);
};

struct rpt_Project {
  std::vector<rpt_Node> nodes;
  bool crlf = false;          // lines end in CR LF
  bool finalNewline = true;   // the last line ends with a line end

  const rpt_Node* FindBlock(const std::string& name) const;
  rpt_Node* FindBlock(const std::string& name);
  std::vector<const rpt_Node*> Blocks(const std::string& name) const;
};

// Largest project file the engine reads, and deepest block nesting.
constexpr std::size_t RPT_PROJECT_MAX_BYTES = 32u << 20;
constexpr int RPT_PROJECT_MAX_DEPTH = 64;

// Reads a project text. 0, or RPT_ERR_SYNTAX with a German text naming the
// line in *error; *project is then empty.
std::int32_t rpt_ParseProject(const std::string& text, rpt_Project* project, std::string* error);
// The project's text.
std::string rpt_FormatProject(const rpt_Project& project);

// The same for a file: 0, RPT_ERR_NOPROJECT (cannot be read or too large),
// RPT_ERR_SYNTAX. The error text names the file.
std::int32_t rpt_LoadProject(const std::string& path, rpt_Project* project, std::string* error);
// Writes the project whole or not at all (a temporary file beside it, synced
// and renamed): 0 or RPT_ERR_WRITE with the German reason.
std::int32_t rpt_SaveProject(const std::string& path, const rpt_Project& project, std::string* error);
// Writes bytes to a file whole or not at all, as rpt_SaveProject does.
std::int32_t rpt_WriteFileWhole(const std::string& path, const std::string& bytes, std::string* error);
