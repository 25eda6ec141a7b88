#include "veru/tinyexpr/te_expr.h"
#include "veru/tinyexpr/tinyexpr.h"

#include <charconv>
#include <cstring>
#include <limits>


namespace tinyexpr
{


   namespace
   {


      bool is_identifier_start(char ch)
      {

         return ch >= 'a' && ch <= 'z';

      }


      bool is_identifier_character(char ch)
      {

         return is_identifier_start(ch) || (ch >= '0' && ch <= '9') || ch == '_';

      }


      bool is_number_start(char ch)
      {

         return (ch >= '0' && ch <= '9') || ch == '.';

      }


      te_function as_function(const void * pAddress)
      {

         return (te_function) pAddress;

      }


      // The caller's table first: its name must match the identifier over its whole length.
      const te_variable * find_variable(const state * pstate, const char * pszName, int iLength)
      {

         for (int i = 0; i < pstate->m_iLookupLength; i++)
         {

            auto pvariable = &pstate->m_pvariableLookup[i];

            if (std::strncmp(pvariable->m_pszName, pszName, (size_t) iLength) == 0 && pvariable->m_pszName[iLength] == '\0')
            {

               return pvariable;

            }

         }

         return find_builtin(pszName, iLength);

      }


      // The power of ten of a number text's leading digit, for values out of the double's range.
      long long decimal_magnitude(const char * p, const char * pEnd)
      {

         long long iMagnitude = 0;

         bool bFraction = false;

         bool bSignificant = false;

         for (; p < pEnd && *p != 'e' && *p != 'E'; p++)
         {

            if (*p == '.')
            {

               bFraction = true;

            }
            else if (*p != '0' || bSignificant)
            {

               bSignificant = true;

               iMagnitude += bFraction ? 0 : 1;

            }
            else if (bFraction)
            {

               iMagnitude--;

            }

         }

         if (p >= pEnd)
         {

            return iMagnitude;

         }

         p++;

         bool bNegative = p < pEnd && *p == '-';

         if (p < pEnd && (*p == '-' || *p == '+'))
         {

            p++;

         }

         long long iExponent = 0;

         for (; p < pEnd && iExponent < 100000; p++)
         {

            iExponent = iExponent * 10 + (*p - '0');

         }

         return iMagnitude + (bNegative ? -iExponent : iExponent);

      }


      // Standard decimal conversion with '.' whatever the locale.
      void read_number(state * pstate)
      {

         auto pszStart = pstate->m_pszNext;

         auto pszEnd = pszStart + std::strlen(pszStart);

         double d = 0.0;

         auto result = std::from_chars(pszStart, pszEnd, d);

         if (result.ec == std::errc::invalid_argument)
         {

            pstate->m_iToken = e_token_error;

            return;

         }

         if (result.ec == std::errc::result_out_of_range)
         {

            // from_chars leaves the value alone; the standard conversion gives infinity or 0.
            d = out_of_range_magnitude(pszStart, result.ptr);

         }

         pstate->m_value.m_dValue = d;

         pstate->m_iToken = e_token_number;

         pstate->m_pszNext = result.ptr;

      }


      void read_identifier(state * pstate)
      {

         auto pszStart = pstate->m_pszNext;

         auto p = pszStart;

         while (is_identifier_character(*p))
         {

            p++;

         }

         pstate->m_pszNext = p;

         auto pvariable = find_variable(pstate, pszStart, (int) (p - pszStart));

         if (!pvariable)
         {

            pstate->m_iToken = e_token_error;

            return;

         }

         if (kind_variant(pvariable->m_iKind) == e_kind_variable)
         {

            pstate->m_iToken = e_token_variable;

            pstate->m_value.m_pdBound = (const double *) pvariable->m_pAddress;

            return;

         }

         pstate->m_iToken = pvariable->m_iKind;

         pstate->m_value.m_pfunction = as_function(pvariable->m_pAddress);

         pstate->m_pContext = pvariable->m_pContext;

      }


      void read_infix(state * pstate, te_function pfunction)
      {

         pstate->m_iToken = e_token_infix;

         pstate->m_value.m_pfunction = pfunction;

         pstate->m_pszNext++;

      }


      void read_operator(state * pstate)
      {

         switch (*pstate->m_pszNext)
         {
         case '+': read_infix(pstate, (te_function) &add); return;
         case '-': read_infix(pstate, (te_function) &subtract); return;
         case '*': read_infix(pstate, (te_function) &multiply); return;
         case '/': read_infix(pstate, (te_function) &divide); return;
         case '^': read_infix(pstate, (te_function) &power); return;
         case '%': read_infix(pstate, (te_function) &remainder); return;
         case '(': pstate->m_iToken = e_token_open; break;
         case ')': pstate->m_iToken = e_token_close; break;
         case ',': pstate->m_iToken = e_token_separator; break;
         case ' ': case '\t': case '\r': case '\n': break;
         default: pstate->m_iToken = e_token_error; break;
         }

         pstate->m_pszNext++;

      }


      bool is_infix(const state * pstate, te_function pfunction)
      {

         return pstate->m_iToken == e_token_infix && pstate->m_value.m_pfunction == pfunction;

      }


      te_expr * binary_node(state * pstate, te_function pfunction, te_expr * pleft, te_expr * pright)
      {

         auto pexpr = new_node((e_kind_function0 + 2) | e_kind_pure, {pleft, pright});

         if (!pexpr)
         {

            free_node(pleft);

            free_node(pright);

            pstate->m_iToken = e_token_error;

            return nullptr;

         }

         pexpr->m_value.m_pfunction = pfunction;

         return pexpr;

      }


      te_expr * constant_node(state * pstate, double dValue)
      {

         auto pexpr = new_node(e_kind_constant, {});

         if (!pexpr)
         {

            pstate->m_iToken = e_token_error;

            return nullptr;

         }

         pexpr->m_value.m_dValue = dValue;

         return pexpr;

      }


      te_expr * error_node(state * pstate)
      {

         auto pexpr = constant_node(pstate, std::numeric_limits < double >::quiet_NaN());

         pstate->m_iToken = e_token_error;

         return pexpr;

      }


      te_expr * function_node(state * pstate)
      {

         auto iKind = pstate->m_iToken;

         auto pexpr = new_node(iKind, {});

         if (!pexpr)
         {

            pstate->m_iToken = e_token_error;

            return nullptr;

         }

         pexpr->m_value.m_pfunction = pstate->m_value.m_pfunction;

         if (is_closure_kind(iKind))
         {

            pexpr->m_parameters[kind_arity(iKind)] = pstate->m_pContext;

         }

         return pexpr;

      }


      // A ")" must close what was read; the token after it becomes current.
      te_expr * expect_close(state * pstate, te_expr * pexpr)
      {

         if (pstate->m_iToken != e_token_close)
         {

            pstate->m_iToken = e_token_error;

            return pexpr;

         }

         next_token(pstate);

         return pexpr;

      }


      te_expr * primary_arity0(state * pstate)
      {

         auto pexpr = function_node(pstate);

         next_token(pstate);

         if (pstate->m_iToken != e_token_open)
         {

            return pexpr;

         }

         next_token(pstate);

         return expect_close(pstate, pexpr);

      }


      te_expr * primary_arity1(state * pstate)
      {

         auto pexpr = function_node(pstate);

         if (!pexpr)
         {

            return nullptr;

         }

         next_token(pstate);

         pexpr->m_parameters[0] = parse_signed(pstate);

         return pexpr;

      }


      te_expr * primary_arity_n(state * pstate)
      {

         auto pexpr = function_node(pstate);

         if (!pexpr)
         {

            return nullptr;

         }

         auto iArity = kind_arity(pexpr->m_iKind);

         next_token(pstate);

         if (pstate->m_iToken != e_token_open)
         {

            pstate->m_iToken = e_token_error;

            return pexpr;

         }

         int i = 0;

         for (; i < iArity; i++)
         {

            next_token(pstate);

            pexpr->m_parameters[i] = parse_sum(pstate);

            if (pstate->m_iToken != e_token_separator)
            {

               break;

            }

         }

         if (i != iArity - 1)
         {

            pstate->m_iToken = e_token_error;

            return pexpr;

         }

         return expect_close(pstate, pexpr);

      }


      te_expr * primary_parenthesis(state * pstate)
      {

         next_token(pstate);

         auto pexpr = parse_list(pstate);

         return expect_close(pstate, pexpr);

      }


      te_expr * primary_value(state * pstate)
      {

         if (pstate->m_iToken == e_token_number)
         {

            auto pexpr = constant_node(pstate, pstate->m_value.m_dValue);

            next_token(pstate);

            return pexpr;

         }

         auto pexpr = new_node(e_kind_variable, {});

         if (!pexpr)
         {

            pstate->m_iToken = e_token_error;

            return nullptr;

         }

         pexpr->m_value.m_pdBound = pstate->m_value.m_pdBound;

         next_token(pstate);

         return pexpr;

      }


      te_expr * primary_by_token(state * pstate)
      {

         auto iToken = pstate->m_iToken;

         if (iToken == e_token_number || iToken == e_token_variable)
         {

            return primary_value(pstate);

         }

         if (iToken == e_token_open)
         {

            return primary_parenthesis(pstate);

         }

         if (is_function_kind(iToken) || is_closure_kind(iToken))
         {

            auto iArity = kind_arity(iToken);

            if (iArity == 0)
            {

               return primary_arity0(pstate);

            }

            if (iArity == 1)
            {

               return primary_arity1(pstate);

            }

            return primary_arity_n(pstate);

         }

         return error_node(pstate);

      }


   } // namespace


   double out_of_range_magnitude(const char * p, const char * pEnd)
   {

      return decimal_magnitude(p, pEnd) > 0 ? std::numeric_limits < double >::infinity() : 0.0;

   }


   void next_token(state * pstate)
   {

      if (++pstate->m_iTokenCount > token_limit)
      {

         pstate->m_iToken = e_token_error;

         return;

      }

      pstate->m_iToken = e_token_none;

      while (pstate->m_iToken == e_token_none)
      {

         auto ch = *pstate->m_pszNext;

         if (ch == '\0')
         {

            pstate->m_iToken = e_token_end;

         }
         else if (is_number_start(ch))
         {

            read_number(pstate);

         }
         else if (is_identifier_start(ch))
         {

            read_identifier(pstate);

         }
         else
         {

            read_operator(pstate);

         }

      }

   }


   te_expr * parse_list(state * pstate)
   {

      auto pexpr = parse_sum(pstate);

      while (pstate->m_iToken == e_token_separator)
      {

         next_token(pstate);

         pexpr = binary_node(pstate, (te_function) &comma, pexpr, parse_sum(pstate));

      }

      return pexpr;

   }


   te_expr * parse_sum(state * pstate)
   {

      auto pexpr = parse_product(pstate);

      while (is_infix(pstate, (te_function) &add) || is_infix(pstate, (te_function) &subtract))
      {

         auto pfunction = pstate->m_value.m_pfunction;

         next_token(pstate);

         pexpr = binary_node(pstate, pfunction, pexpr, parse_product(pstate));

      }

      return pexpr;

   }


   te_expr * parse_product(state * pstate)
   {

      auto pexpr = parse_exponent(pstate);

      while (is_infix(pstate, (te_function) &multiply) || is_infix(pstate, (te_function) &divide) || is_infix(pstate, (te_function) &remainder))
      {

         auto pfunction = pstate->m_value.m_pfunction;

         next_token(pstate);

         pexpr = binary_node(pstate, pfunction, pexpr, parse_exponent(pstate));

      }

      return pexpr;

   }


   te_expr * parse_exponent(state * pstate)
   {

      auto pexpr = parse_signed(pstate);

      while (is_infix(pstate, (te_function) &power))
      {

         next_token(pstate);

         pexpr = binary_node(pstate, (te_function) &power, pexpr, parse_signed(pstate));

      }

      return pexpr;

   }


   te_expr * parse_signed(state * pstate)
   {

      bool bNegative = false;

      while (is_infix(pstate, (te_function) &add) || is_infix(pstate, (te_function) &subtract))
      {

         if (pstate->m_value.m_pfunction == (te_function) &subtract)
         {

            bNegative = !bNegative;

         }

         next_token(pstate);

      }

      auto pexpr = parse_primary(pstate);

      if (!bNegative)
      {

         return pexpr;

      }

      auto pnegation = new_node((e_kind_function0 + 1) | e_kind_pure, {pexpr});

      if (!pnegation)
      {

         free_node(pexpr);

         pstate->m_iToken = e_token_error;

         return nullptr;

      }

      pnegation->m_value.m_pfunction = (te_function) &negate;

      return pnegation;

   }


   te_expr * parse_primary(state * pstate)
   {

      if (pstate->m_iNesting >= nesting_limit)
      {

         return error_node(pstate);

      }

      pstate->m_iNesting++;

      auto pexpr = primary_by_token(pstate);

      pstate->m_iNesting--;

      return pexpr;

   }


} // namespace tinyexpr
