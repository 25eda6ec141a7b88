#include "apex/component/component.h"

#include "apex/database/server.h"
#include "veru/object/critical_section_lock.h"


namespace apex
{


   component::component() = default;


   component::~component() = default;


   void component::fill_derived_implementations()
   {

      ::critical_section_lock lock(&(this->::component::m_pcriticalsection));

      if (!m_pdataserver)
      {

         return;

      }

      for (auto & strImplementation : m_straFoundImplementations)
      {

         bool bOn = false;

         try
         {

            if (!m_pdataserver->read_flag(this, m_strName + "_" + strImplementation, bOn))
            {

               continue;

            }

         }
         catch (...)
         {

            continue;

         }

         if (bOn)
         {

            m_straDerivedImplementations.add(strImplementation);

         }

      }

   }


   long long component::finalize()
   {

      ::component::finalize();

      return ::database::client::finalize();

   }


} // namespace apex
