#include "veru/platform/system.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/object/critical_section_lock.h"
#include "veru/regular_expression/context.h"
#include "veru/regular_expression/regular_expression.h"


namespace platform
{


   ::pointer < ::regular_expression::context > system::get_regular_expression_context(const ::scoped_string & scopedstrImplementation)
   {

      // Date expressions compile from any thread: the cache is guarded like the factories it is made from.
      ::critical_section_lock lock(&m_pcriticalsectionFactory);

      auto & pcontext = m_mapregularexpressioncontext[::string(scopedstrImplementation)];

      if (pcontext)
      {

         return pcontext;

      }

      auto & pfactory = get_component_factory("regular_expression", scopedstrImplementation);

      pcontext = pfactory->create < ::regular_expression::context >(this);

      return pcontext;

   }


   ::pointer < ::regular_expression::regular_expression > system::create_regular_expression(const ::scoped_string & scopedstrPattern)
   {

      auto pcontext = get_regular_expression_context("pcre2");

      if (!pcontext)
      {

         throw ::exception(error_no_factory);

      }

      return pcontext->compile(scopedstrPattern);

   }


} // namespace platform
