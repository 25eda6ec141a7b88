#include "apex/history/history.h"


namespace apex
{


   history::history() = default;


   history::~history() = default;


   bool history::call_implementation(const ::scoped_string & scopedstrEntry)
   {

      if (!m_pimplementation)
      {

         return false;

      }

      return m_pimplementation->call_implementation(scopedstrEntry);

   }


} // namespace apex
