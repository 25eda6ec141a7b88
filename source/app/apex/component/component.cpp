#include "apex/component/component.h"

#include "apex/database/server.h"
#include "veru/handler/topic.h"
#include "veru/object/critical_section_lock.h"
#include "veru/property/property_set.h"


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


   void component::update_implementations()
   {

      ::critical_section_lock lock(&(this->::component::m_pcriticalsection));

      m_straDerivedImplementations.clear();

      fill_derived_implementations();

   }


   void component::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      auto iId = ptopic->m_atom.m_iId;

      if (!ptopic->m_atom.is_integer() || (iId != id_implementation_enable && iId != id_implementation_disable) || !ptopic->m_ppropertyset)
      {

         ::component::handle_topic(ptopic, phandlercontext);

         return;

      }

      auto strImplementation = ptopic->m_ppropertyset->get_string("implementation");

      {

         ::critical_section_lock lock(&(this->::component::m_pcriticalsection));

         auto iIndex = m_straDerivedImplementations.find_first(strImplementation);

         if (iId == id_implementation_enable && iIndex < 0)
         {

            m_straDerivedImplementations.add(strImplementation);

         }
         else if (iId == id_implementation_disable && iIndex >= 0)
         {

            m_straDerivedImplementations.erase(iIndex);

         }

      }

      ptopic->m_iTopicWord |= 1;

   }


   long long component::finalize()
   {

      ::component::finalize();

      return ::database::client::finalize();

   }


} // namespace apex
