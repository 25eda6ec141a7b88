#include "veru/regular_expression/result.h"
#include "veru/regular_expression/regular_expression.h"
#include "veru/exception/interface_only.h"


namespace regular_expression
{


   result::result()
   {

   }


   result::~result()
   {

   }


   long long result::get_count()
   {

      throw ::interface_only();

   }


   bool result::matched()
   {

      return get_count() > 0;

   }


   ::string result::get_match(long long iGroup)
   {

      throw ::interface_only();

   }


   ::strsize_range_array & result::get_ranges()
   {

      update_ranges();

      return m_rangea;

   }


   void result::update_ranges()
   {

   }


} // namespace regular_expression
