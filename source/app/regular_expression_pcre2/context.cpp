#include "regular_expression_pcre2/context.h"
#include "regular_expression_pcre2/regular_expression.h"

#include <pcre2.h>


namespace regular_expression_pcre2
{


   context::context()
   {

      m_pImplementation = this;

      m_pgeneralcontext = pcre2_general_context_create(nullptr, nullptr, nullptr);

      m_pcompilecontext = pcre2_compile_context_create(m_pgeneralcontext);

   }


   context::~context()
   {

      pcre2_compile_context_free(m_pcompilecontext);

      pcre2_general_context_free(m_pgeneralcontext);

   }


   ::pointer < ::regular_expression::regular_expression > context::compile(const ::scoped_string & scopedstrPattern)
   {

      auto pregularexpression = ::pointer < ::regular_expression_pcre2::regular_expression >::adopt(new ::regular_expression_pcre2::regular_expression());

      pregularexpression->m_pcontext = this;

      pregularexpression->compile(scopedstrPattern);

      return pregularexpression;

   }


} // namespace regular_expression_pcre2
