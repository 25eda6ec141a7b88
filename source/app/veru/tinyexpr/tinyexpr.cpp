#include "veru/tinyexpr/tinyexpr.h"

#include "veru/tinyexpr/te_expr.h"

#include <limits>


namespace tinyexpr
{


   double interpret(const char * pszExpression)
   {

      const double dNotANumber = std::numeric_limits < double >::quiet_NaN();

      if (!pszExpression)
      {

         return dNotANumber;

      }

      state s = {};

      s.m_pszStart = pszExpression;

      s.m_pszNext = pszExpression;

      next_token(&s);

      auto pexpr = parse_list(&s);

      if (s.m_iToken != e_token_end || !pexpr)
      {

         free_node(pexpr);

         return dNotANumber;

      }

      fold_constants(pexpr);

      auto dValue = evaluate(pexpr);

      free_node(pexpr);

      return dValue;

   }


} // namespace tinyexpr
