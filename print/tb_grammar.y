/* The command language of text-block templates: one bracketed command per
   parse. LALR(1); the build generates the parser from this file with bison.
   Token numbers are the language's own (the keyword table and the unit codes
   use them). Every action calls into tb_action.cpp; an action that fails
   ends the parse. The 11 shift/reduce conflicts are the language's own
   ambiguities (a unary sign or a "$" reference after a complete argument);
   they resolve to shifting, so the argument goes on. */

%code top {
/* The stack holds 150 states and never grows: a deeper command is refused. */
#define YYINITDEPTH 150
#define YYMAXDEPTH 150
}

%code requires {
#include "print/tb_action.h"
}

%code {
#include <climits>
int tb_lex(TbCell* cell, TbParse* p);
static void tb_error(TbParse* p, const char* message) { tb_ParseError(p, message); }
#define A(x) do { if (!(x)) YYABORT; } while (0)
#define V(x) do { if ((x) < 0) YYABORT; } while (0)
}

%define api.pure full
%define api.prefix {tb_}
%define api.value.type {TbCell}
%param {TbParse* p}
%expect 11

%token T_QUEST 257 T_EXCL 258 T_COLON 259 T_COMMA 260 T_DOLLAR 261 T_ASSIGN 262 T_HASH 263
%token KW21 264 KW22 265 KW26 266 KW27 267 KW28 268 KW29 269 KW30 270 KW31 271 KW106 272 KW107 273
%token KW34 274 KW35 275 KW36 276 KW37 277 KW38 278 KW39 279 KW40 280 KW41 281 KW42 282 KW43 283
%token KW44 284 KW94 285 KW55 286 KW57 287 KW98 288 KW56 289 KW60 290 KW61 291 T_UNUSED1 292
%token T_UNUSED2 293 KW62 294 KW91 295 KW93 296 KW46 297 KW45 298 KW97 299 KW85 300
%token T_STRING 301 T_INT 302 T_REAL 303 T_LBRACK 304 T_RBRACK 305 T_LPAREN 306 T_RPAREN 307
%token T_LBRACE 308 T_RBRACE 309 KW49 310 KW50 311 KW86 312 KW84 313 KW96 314 KW79 315 KW47 316
%token KW48 317 KW63 318 KW64 319 KW65 320 KW66 321 KW67 322 KW68 323 KW69 324 KW70 325 KW71 326
%token KW72 327 KW73 328 KW74 329 KW75 330 KW76 331 T_NAME 332 KW77 333 KW78 334 KW89 335
%token T_COMSTART 336 T_COMEND 337 KW51 338 KW52 339 KW53 340 KW54 341 KW58 342 KW59 343 KW23 344
%token KW24 345 KW25 346 KW32 347 KW33 348 KW90 349 KW87 350 KW88 351 KW92 352 KW95 353 KW100 354
%token KW99 355 T_LT 356 T_GT 357 T_EQ 358 T_GE 359 T_LE 360 T_NE 361 T_OROR 362 T_ANDAND 363
%token T_PLUS 364 T_MINUS 365 KW80 366 KW81 367 KW82 368 KW83 369 T_STAR 370 T_SLASH 371
%token T_PERCENT 372 T_UNUSED3 373

%start text_command

%%

text_command
  : T_LBRACK command T_RBRACK   { YYACCEPT; }
  | T_COMSTART T_COMEND         { YYACCEPT; }
  ;

command
  : line_block_cmd | new_line_cmd
  | input_field                 { A(tb_InputEnd(p, $1.v)); }
  | output_cmd | assignment | jump_cmd
  | header_cmd | header_end_cmd | footer_cmd | footer_end_cmd | table_end_cmd
  | tab_header_cmd | tab_header_end_cmd | tab_footer_cmd | tab_footer_end_cmd
  | tabulator_cmd | font_cmd | include_cmd | rectangle_cmd | line_cmd | bitmap_cmd
  | page_feed_cmd | mode_cmd | paper_bin_cmd | position_cmd | protocol_cmd | declare_cmd
  | table_cmd
  ;

line_block_cmd : KW78 T_INT     { A(tb_LineBlock(p, $2.i)); } ;

new_line_cmd
  : KW77                        { A(tb_NewLines(p, 1)); }
  | KW77 T_INT                  { A(tb_NewLines(p, $2.i)); }
  ;

input_field
  : input_head                  { $$.v = tb_Input(p, $1.i, $1.v2 != 0, $1.v, -1); V($$.v); }
  | input_head T_COLON expr_value { $$.v = tb_Input(p, $1.i, $1.v2 != 0, $1.v, $3.v); V($$.v); }
  ;
input_head : opt_kind T_QUEST opt_field_format opt_name { $$.i = $1.v; $$.v2 = $3.i; $$.v = $4.v; } ;
opt_kind : %empty { $$.v = -1; } | input_kind { $$.v = $1.v; } ;
opt_field_format : %empty { $$.i = 0; } | field_format { $$.i = 1; } ;
opt_name : %empty { $$.v = -1; } | name { $$.v = $1.v; } ;

input_kind
  : input_kind_number           { $$.v = tb_InputKind(p, $1.i, -1); }
  | input_kind_number T_COMMA input_type_letter { $$.v = tb_InputKind(p, $1.i, $3.i); }
  | input_type_letter           { $$.v = tb_InputKind(p, -1, $1.i); }
  ;
input_kind_number : T_INT       { $$.i = tb_KindNumber(p, $1.i); A(p->run->Ok()); } ;
input_type_letter : name        { $$.i = tb_KindLetter(p, $1.v); A(p->run->Ok()); } ;

field_format
  : T_LBRACE T_INT T_COMMA count_value T_RBRACE { tb_FieldFormat(p, true, $2.i, true, $4.i); }
  | T_LBRACE T_COMMA count_value T_RBRACE       { tb_FieldFormat(p, false, 0, true, $3.i); }
  | T_LBRACE T_INT T_RBRACE                     { tb_FieldFormat(p, true, $2.i, false, 0); }
  ;

output_cmd
  : output_format output_cmd
  | T_EXCL system_var           { A(tb_OutSys(p, $2.i)); }
  | T_EXCL name                 { A(tb_OutName(p, $2.v)); }
  | T_EXCL expr_value           { A(tb_OutValue(p, $2.v)); }
  ;

/* "(" ["-"] [w] ["," [n] ["," [c] ["," d]]] ")" in the 29 forms the
   language allows: the tails carry n in i (INT_MIN: none), c in v, d in v2. */
output_format
  : T_LPAREN T_MINUS T_RPAREN                      { tb_OutFormat(p, true, -1, false, 0, -1, -1); }
  | T_LPAREN T_MINUS format_width tail_w T_RPAREN  { tb_OutFormat(p, true, $3.v, $4.i != INT_MIN, $4.i, $4.v, $4.v2); }
  | T_LPAREN T_MINUS tail_now T_RPAREN             { tb_OutFormat(p, true, -1, $3.i != INT_MIN, $3.i, $3.v, $3.v2); }
  | T_LPAREN format_width tail_w T_RPAREN          { tb_OutFormat(p, false, $2.v, $3.i != INT_MIN, $3.i, $3.v, $3.v2); }
  | T_LPAREN tail_now T_RPAREN                     { tb_OutFormat(p, false, -1, $2.i != INT_MIN, $2.i, $2.v, $2.v2); }
  ;
tail_w
  : %empty                                         { $$.i = INT_MIN; $$.v = -1; $$.v2 = -1; }
  | T_COMMA count_value                            { $$.i = $2.i; $$.v = -1; $$.v2 = -1; }
  | T_COMMA count_value T_COMMA arg_value          { $$.i = $2.i; $$.v = $4.v; $$.v2 = -1; }
  | T_COMMA count_value T_COMMA arg_value T_COMMA arg_value { $$.i = $2.i; $$.v = $4.v; $$.v2 = $6.v; }
  | T_COMMA count_value T_COMMA T_COMMA arg_value  { $$.i = $2.i; $$.v = -1; $$.v2 = $5.v; }
  | T_COMMA T_COMMA arg_value                      { $$.i = INT_MIN; $$.v = $3.v; $$.v2 = -1; }
  | T_COMMA T_COMMA T_COMMA arg_value              { $$.i = INT_MIN; $$.v = -1; $$.v2 = $4.v; }
  ;
tail_now
  : T_COMMA count_value                            { $$.i = $2.i; $$.v = -1; $$.v2 = -1; }
  | T_COMMA count_value T_COMMA arg_value          { $$.i = $2.i; $$.v = $4.v; $$.v2 = -1; }
  | T_COMMA count_value T_COMMA arg_value T_COMMA arg_value { $$.i = $2.i; $$.v = $4.v; $$.v2 = $6.v; }
  | T_COMMA count_value T_COMMA T_COMMA arg_value  { $$.i = $2.i; $$.v = -1; $$.v2 = $5.v; }
  | T_COMMA T_COMMA arg_value                      { $$.i = INT_MIN; $$.v = $3.v; $$.v2 = -1; }
  | T_COMMA T_COMMA arg_value T_COMMA arg_value    { $$.i = INT_MIN; $$.v = $3.v; $$.v2 = $5.v; }
  | T_COMMA T_COMMA T_COMMA arg_value              { $$.i = INT_MIN; $$.v = -1; $$.v2 = $4.v; }
  ;

format_width : measure          { $$.v = tb_FormatWidth(p, $1.v); V($$.v); } ;

measure
  : T_INT                       { $$.v = tb_Unit(p, $1.i, -TV_UNIT_MM); }
  | T_REAL                      { $$.v = tb_Unit(p, $1.r, TV_UNIT_MM); }
  | variable_ref                { $$.v = tb_Measure(p, $1.v); V($$.v); }
  | T_REAL unit                 { $$.v = tb_Unit(p, $1.r, $2.i); }
  | T_INT unit                  { $$.v = tb_Unit(p, $1.i, $2.i); }
  ;

unit
  : KW49 { $$.i = TV_UNIT_CM; } | KW50 { $$.i = TV_UNIT_MM; } | KW86 { $$.i = TV_UNIT_MM10; }
  | KW84 { $$.i = TV_UNIT_PT; } | KW96 { $$.i = TV_UNIT_CHAR; }
  ;

assignment
  : field_format assignment
  | T_COLON system_var T_ASSIGN expr_value  { A(tb_AssignSys(p, $2.i, $4.v)); }
  | T_COLON name T_ASSIGN expr_value        { A(tb_AssignName(p, $2.v, $4.v)); }
  ;

jump_cmd
  : KW95 name
  | T_HASH name expression                  { A(tb_JumpLabel(p, $2.v, $3.v)); }
  | T_HASH line_count expression            { A(tb_JumpLines(p, $2.i, $3.v)); }
  ;
line_count : T_INT                          { $$.i = $1.i; } ;

header_cmd
  : KW34                                    { A(tb_HeaderStart(p, false, -1, -1)); }
  | KW34 arg_value                          { A(tb_HeaderStart(p, false, $2.v, -1)); }
  | KW34 T_COMMA arg_value                  { A(tb_HeaderStart(p, false, -1, $3.v)); }
  | KW34 arg_value T_COMMA arg_value        { A(tb_HeaderStart(p, false, $2.v, $4.v)); }
  ;
header_end_cmd : KW35                       { A(tb_HeaderEnd(p, false)); } ;
footer_cmd
  : KW36                                    { A(tb_HeaderStart(p, true, -1, -1)); }
  | KW36 arg_value                          { A(tb_HeaderStart(p, true, $2.v, -1)); }
  | KW36 T_COMMA arg_value                  { A(tb_HeaderStart(p, true, -1, $3.v)); }
  | KW36 arg_value T_COMMA arg_value        { A(tb_HeaderStart(p, true, $2.v, $4.v)); }
  ;
footer_end_cmd : KW37                       { A(tb_HeaderEnd(p, true)); } ;

table_cmd
  : KW38                                    { A(tb_TableStart(p, true)); }
  | KW38 KW94                               { A(tb_TableStart(p, false)); }
  | table_cmd position_list                 { A(tb_TableColumns(p, $2.v)); }
  ;
table_end_cmd : KW39                        { A(tb_TableEnd(p)); } ;
tab_header_cmd : KW40                       { A(tb_TabBlockStart(p, false)); } ;
tab_header_end_cmd : KW41                   { A(tb_TabBlockEnd(p, false)); } ;
tab_footer_cmd : KW42                       { A(tb_TabBlockStart(p, true)); } ;
tab_footer_end_cmd : KW43                   { A(tb_TabBlockEnd(p, true)); } ;

tabulator_cmd
  : KW44                                    { A(tb_Tabulator(p, -1)); }
  | KW44 position_list                      { A(tb_Tabulator(p, $2.v)); }
  ;
position_list
  : arg_value                               { $$.v = tb_PosList(p, -1, $1.v); V($$.v); }
  | position_list T_COMMA arg_value         { $$.v = tb_PosList(p, $1.v, $3.v); V($$.v); }
  ;

font_cmd
  : KW93 rgb                                { A(tb_Colour(p, false, $2.i)); }
  | KW91 rgb                                { A(tb_Colour(p, true, $2.i)); }
  | KW31                                    { A(tb_Attribute(p, 'A', 0)); }
  | KW30                                    { A(tb_Attribute(p, 'A', 1)); }
  | KW29                                    { A(tb_Attribute(p, 'B', 0)); }
  | KW28                                    { A(tb_Attribute(p, 'B', 1)); }
  | KW107                                   { A(tb_Attribute(p, 'D', 0)); }
  | KW106                                   { A(tb_Attribute(p, 'D', 1)); }
  | KW27                                    { A(tb_Attribute(p, 'C', 2)); }
  | KW26                                    { A(tb_Attribute(p, 'C', 3)); }
  | KW22                                    { A(tb_Reset(p)); }
  | KW21 expr_value                         { A(tb_Font(p, $2.v)); }
  ;

include_cmd
  : KW45 block_ref                          { A(tb_Include(p, false, $2.v, -1)); }
  | KW97 block_ref                          { A(tb_Include(p, true, $2.v, -1)); }
  | KW45 block_ref block_ref                { A(tb_Include(p, false, $2.v, $3.v)); }
  | KW97 block_ref block_ref                { A(tb_Include(p, true, $2.v, $3.v)); }
  | KW46 variable_ref                       { A(tb_Macro(p, $2.v)); }
  ;
block_ref
  : KW85 variable_ref                       { $$.v = tb_RefData(p, $2.v); }
  | variable_ref                            { $$.v = $1.v; }
  | KW85 name                               { $$.v = tb_RefData(p, $2.v); }
  | name                                    { $$.v = $1.v; }
  ;

rectangle_cmd
  : KW47 coordinates opt_style opt_colour opt_fill opt_fill_colour
                                            { A(tb_Draw(p, KW47, $3.i, $4.i, $5.i, $6.i)); }
  ;
line_cmd
  : KW48 coordinates opt_style opt_colour   { A(tb_Draw(p, KW48, $3.i, $4.i, -1, -1)); }
  ;
coordinates
  : arg_value T_COMMA arg_value             { tb_Coordinates(p, $1.v, $3.v, -1, -1); }
  | arg_value T_COMMA arg_value T_COMMA arg_value T_COMMA arg_value
                                            { tb_Coordinates(p, $1.v, $3.v, $5.v, $7.v); }
  ;
opt_style : %empty { $$.i = -1; } | line_style { $$.i = $1.i; } ;
opt_colour : %empty { $$.i = -1; } | KW67 rgb { $$.i = $2.i; } ;
opt_fill : %empty { $$.i = -1; } | fill_pattern { $$.i = $1.i; } ;
opt_fill_colour : %empty { $$.i = -1; } | KW68 rgb { $$.i = $2.i; } ;
line_style : KW66 { $$.i = 2; } | KW65 { $$.i = 4; } | KW64 { $$.i = 3; } | KW63 { $$.i = 1; } ;
fill_pattern
  : KW76 { $$.i = 7; } | KW75 { $$.i = 6; } | KW74 { $$.i = 5; } | KW73 { $$.i = 4; }
  | KW72 { $$.i = 3; } | KW71 { $$.i = 2; } | KW70 { $$.i = 1; } | KW69 { $$.i = 0; }
  ;
rgb
  : T_INT T_COMMA T_INT T_COMMA T_INT
      { $$.i = ($1.i & 255) << 16 | ($3.i & 255) << 8 | ($5.i & 255); }
  ;

bitmap_cmd : KW92 coordinates expr_value    { A(tb_Bitmap(p, $3.v)); } ;
page_feed_cmd : KW79                        { A(tb_PageFeed(p)); } ;
mode_cmd : KW33 { tb_PrinterSetting(p, 1); } | KW32 { tb_PrinterSetting(p, 0); } ;
paper_bin_cmd
  : KW90 name                               { A(tb_Tray(p, $2.v, -1)); }
  | KW90 T_INT                              { A(tb_Tray(p, -1, $2.i)); }
  ;
position_cmd
  : KW23 expr_value                         { A(tb_Position(p, $2.v, -1)); }
  | KW23 T_COMMA expr_value                 { A(tb_Position(p, -1, $3.v)); }
  | KW23 expr_value T_COMMA expr_value      { A(tb_Position(p, $2.v, $4.v)); }
  ;
protocol_cmd
  : KW88                                    { A(tb_Protocol(p, -1)); }
  | KW87 T_STRING                           { A(tb_Protocol(p, $2.v)); }
  ;
declare_cmd : KW89 name                     { A(tb_Declare(p, $2.v)); } ;

expr_value : expression                     { $$.v = $1.v; A(p->run->Ok()); } ;
arg_value : expr_value                      { $$.v = $1.v; } ;
count_value : expr_value                    { $$.i = tb_Count(p, $1.v); A(p->run->Ok()); } ;

expression : or_expr                        { $$.v = $1.v; A(p->run->Ok()); } ;
or_expr
  : and_expr
  | or_expr T_OROR and_expr                 { $$.v = tb_Binary(p, T_OROR, $1.v, $3.v); V($$.v); }
  ;
and_expr
  : equality_expr
  | and_expr T_ANDAND equality_expr         { $$.v = tb_Binary(p, T_ANDAND, $1.v, $3.v); V($$.v); }
  ;
equality_expr
  : relational_expr
  | equality_expr T_EQ relational_expr      { $$.v = tb_Binary(p, T_EQ, $1.v, $3.v); V($$.v); }
  | equality_expr T_NE relational_expr      { $$.v = tb_Binary(p, T_NE, $1.v, $3.v); V($$.v); }
  ;
relational_expr
  : additive_expr
  | relational_expr T_LT additive_expr      { $$.v = tb_Binary(p, T_LT, $1.v, $3.v); V($$.v); }
  | relational_expr T_GT additive_expr      { $$.v = tb_Binary(p, T_GT, $1.v, $3.v); V($$.v); }
  | relational_expr T_LE additive_expr      { $$.v = tb_Binary(p, T_LE, $1.v, $3.v); V($$.v); }
  | relational_expr T_GE additive_expr      { $$.v = tb_Binary(p, T_GE, $1.v, $3.v); V($$.v); }
  ;
additive_expr
  : multiplicative_expr
  | additive_expr T_PLUS multiplicative_expr  { $$.v = tb_Binary(p, T_PLUS, $1.v, $3.v); V($$.v); }
  | additive_expr T_MINUS multiplicative_expr { $$.v = tb_Binary(p, T_MINUS, $1.v, $3.v); V($$.v); }
  ;
multiplicative_expr
  : unary_expr
  | multiplicative_expr T_STAR unary_expr     { $$.v = tb_Binary(p, T_STAR, $1.v, $3.v); V($$.v); }
  | multiplicative_expr T_SLASH unary_expr    { $$.v = tb_Binary(p, T_SLASH, $1.v, $3.v); V($$.v); }
  | multiplicative_expr T_PERCENT unary_expr  { $$.v = tb_Binary(p, T_PERCENT, $1.v, $3.v); V($$.v); }
  ;
unary_expr
  : primary
  | unary_op unary_expr                     { $$.v = tb_Unary(p, $1.i, $2.v); V($$.v); }
  | KW83 block_ref                          { $$.v = tb_Exists(p, $2.v, -1); V($$.v); }
  | KW83 block_ref block_ref                { $$.v = tb_Exists(p, $2.v, $3.v); V($$.v); }
  ;
unary_op
  : KW82 { $$.i = KW82; } | KW81 { $$.i = KW81; } | KW80 { $$.i = KW80; }
  | T_EXCL { $$.i = T_EXCL; } | T_MINUS { $$.i = T_MINUS; } | T_PLUS { $$.i = T_PLUS; }
  ;
primary
  : operand
  | T_LPAREN expression T_RPAREN            { $$.v = $2.v; }
  ;
operand
  : T_INT                                   { $$.v = p->Add(TvValue::Long($1.i)); }
  | T_REAL                                  { $$.v = p->Add(TvValue::Real($1.r)); }
  | T_STRING                                { $$.v = $1.v; }
  | variable_ref                            { $$.v = $1.v; }
  | T_REAL unit                             { $$.v = tb_Unit(p, $1.r, $2.i); }
  | T_INT unit                              { $$.v = tb_Unit(p, $1.i, $2.i); }
  | T_LBRACK input_field T_RBRACK           { $$.v = $2.v; }
  ;

variable_ref
  : T_DOLLAR system_var                     { $$.v = tb_SysVarRef(p, $2.i); V($$.v); }
  | T_DOLLAR name                           { $$.v = tb_UsrVarRef(p, $2.v); V($$.v); }
  | T_DOLLAR T_COLON var_line T_COLON var_pos { $$.v = tb_PosRef(p, $3.i, $5.i, -1); V($$.v); }
  | T_DOLLAR T_COLON var_line T_COLON var_pos T_COLON block_ref
                                            { $$.v = tb_PosRef(p, $3.i, $5.i, $7.v); V($$.v); }
  ;
var_line : T_INT                            { $$.i = tb_Positive(p, $1.i); } ;
var_pos : T_INT                             { $$.i = tb_Positive(p, $1.i); } ;

system_var
  : KW100 { $$.i = 16; } | KW99 { $$.i = 15; } | KW25 { $$.i = 14; } | KW24 { $$.i = 13; }
  | KW54 { $$.i = 11; } | KW53 { $$.i = 10; } | KW52 { $$.i = 9; } | KW51 { $$.i = 8; }
  | KW59 { $$.i = 7; } | KW58 { $$.i = 6; } | KW62 { $$.i = 12; } | KW61 { $$.i = 5; }
  | KW60 { $$.i = 4; } | KW56 { $$.i = 3; } | KW98 { $$.i = 2; } | KW57 { $$.i = 1; } | KW55 { $$.i = 0; }
  ;

name : T_NAME                               { $$.v = $1.v; } ;

%%
