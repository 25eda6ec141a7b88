#pragma once


#include <initializer_list>


namespace tinyexpr
{


   // Node kinds: the low five bits pick the variant, e_kind_pure marks a function whose
   // result depends only on its arguments (so it may be folded).
   enum enum_kind : int
   {

      e_kind_variable = 0,
      e_kind_constant = 1,
      e_kind_function0 = 8,
      e_kind_closure0 = 16,
      e_kind_pure = 0x20,

   };


   // Token kinds continue after the node kinds so a function token carries its node kind.
   enum enum_token : int
   {

      e_token_none = 24,
      e_token_error,
      e_token_end,
      e_token_separator,
      e_token_open,
      e_token_close,
      e_token_number,
      e_token_variable,
      e_token_infix,

   };


   // The generic function pointer: every function of the tables is stored as this and called as its own type.
   using te_function = void (*)();


   union te_value
   {

      double m_dValue;
      const double * m_pdBound;
      te_function m_pfunction;

   };


   // Allocated with exactly its arity's parameter slots, plus the context slot of a closure.
   struct te_expr
   {

      int m_iKind;
      te_value m_value;
      void * m_parameters[1];

   };


   struct te_variable
   {

      const char * m_pszName;
      const void * m_pAddress;
      int m_iKind;
      void * m_pContext;

   };


   struct state
   {

      const char * m_pszStart;
      const char * m_pszNext;
      int m_iToken;
      te_value m_value;
      void * m_pContext;
      const te_variable * m_pvariableLookup;
      int m_iLookupLength;
      // Bounds against crafted input: tokens bound the tree (so the recursion of folding,
      // evaluation and freeing), nesting bounds the parser's own recursion.
      int m_iTokenCount;
      int m_iNesting;

   };


   constexpr int token_limit = 1024;
   constexpr int nesting_limit = 128;


   int kind_variant(int iKind);
   int kind_arity(int iKind);
   bool is_function_kind(int iKind);
   bool is_closure_kind(int iKind);

   void next_token(state * pstate);
   te_expr * parse_list(state * pstate);
   te_expr * parse_sum(state * pstate);
   te_expr * parse_product(state * pstate);
   te_expr * parse_exponent(state * pstate);
   te_expr * parse_signed(state * pstate);
   te_expr * parse_primary(state * pstate);

   // Null when the node cannot be allocated.
   te_expr * new_node(int iKind, std::initializer_list < te_expr * > children);
   void fold_constants(te_expr * pexpr);
   double evaluate(const te_expr * pexpr);
   void free_parameters(te_expr * pexpr);
   void free_node(te_expr * pexpr);

   // The 22 built-ins in byte order of their names.
   const te_variable * find_builtin(const char * pszName, int iLength);

   double add(double a, double b);
   double subtract(double a, double b);
   double multiply(double a, double b);
   double divide(double a, double b);
   double power(double a, double b);
   double remainder(double a, double b);
   double negate(double a);
   double comma(double a, double b);


} // namespace tinyexpr
