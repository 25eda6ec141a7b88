#include "veru/database/result_set.h"


namespace database
{


   result_set::result_set() = default;


   result_set::~result_set() = default;


   ::collection::count result_set::row_count() const
   {

      return m_prowa ? m_prowa->get_count() : 0;

   }


} // namespace database
