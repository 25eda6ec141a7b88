#include "veru/user/interaction/veru_container.h"

#include "veru/exception/no_memory.h"
#include "veru/user/interaction/simple_item_base.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/interaction/veru_content.h"
#include "veru/user/interaction/veru_tool.h"


namespace
{


   // The atom that finds an item by its element kind.
   ::atom element_kind_atom(::enum_element eelement)
   {

      return ::atom(13, (long long) eelement);

   }


   bool is_current_item(::item * pitemCurrent, const ::item_identity & identity)
   {

      if (!pitemCurrent)
      {

         return false;

      }

      auto identityCurrent = pitemCurrent->identity();

      return identityCurrent.is_set() && identityCurrent == identity;

   }


} // namespace


namespace user
{


   veru_container::veru_container() = default;


   veru_container::~veru_container() = default;


   ::pointer < ::user::item_base > veru_container::create_item_base(::item *)
   {

      return {};

   }


   void veru_container::create_tool()
   {

      if (m_ptool)
      {

         return;

      }

      auto ptool = new ::user::veru_tool();

      if (::is_null(ptool))
      {

         throw ::no_memory();

      }

      m_ptool = ::pointer < ::user::veru_tool >::initialize_new(this, ptool);

      m_mapItemContainer[::e_element_tool].assign(ptool);

   }


   void veru_container::create_content()
   {

      if (m_pcontent)
      {

         return;

      }

      auto pcontent = new ::user::veru_content();

      if (::is_null(pcontent))
      {

         throw ::no_memory();

      }

      m_pcontent = ::pointer < ::user::veru_content >::initialize_new(this, pcontent);

      m_mapItemContainer[::e_element_content].assign(pcontent);

   }


   bool veru_container::is_second_current_item(const ::item_identity & identity)
   {

      return is_current_item(m_pitemSecondCurrent, identity);

   }


   bool veru_container::is_first_current(::item * pitem)
   {

      return first_current_item().m_p == pitem;

   }


   bool veru_container::is_first_current_item(const ::item_identity & identity)
   {

      return is_current_item(m_pitemFirstCurrent, identity);

   }


   ::pointer < ::item > veru_container::second_current_item()
   {

      return m_pitemSecondCurrent;

   }


   ::pointer < ::item > veru_container::first_current_item()
   {

      return m_pitemFirstCurrent;

   }


   ::pointer < ::item > & veru_container::content_query(::pointer < ::item > & pitem)
   {

      pitem = content()->state_a_item();

      return pitem;

   }


   ::user::item_base * veru_container::get_item_base(::item * pitem)
   {

      auto identity = ::is_set(pitem) ? pitem->identity() : ::item_identity{};

      auto & pitembase = m_mapItemBase[identity];

      if (pitembase)
      {

         if (::is_null(pitem))
         {

            return pitembase;

         }

         if (!pitembase->get_item_of_holder())
         {

            pitembase->set_item_of_holder(pitem);

         }

         defer_create_user_item(pitembase);

         if (pitembase->m_puseritem->m_pitem)
         {

            return pitembase;

         }

      }
      else
      {

         pitembase = create_item_base(pitem);

         if (!pitembase)
         {

            auto psimpleitembase = new ::user::simple_item_base();

            if (::is_null(psimpleitembase))
            {

               throw ::no_memory();

            }

            pitembase = ::pointer < ::user::item_base >::adopt(psimpleitembase);

         }

         pitembase->initialize(this);

         pitembase->set_item_of_holder(pitem);

         defer_create_user_item(pitembase);

      }

      pitembase->m_puseritem->m_pitem = pitem;

      return pitembase;

   }


   bool veru_container::is_content_item(::item * pitem)
   {

      ::pointer < ::item > pitemContent;

      return content_query(pitemContent).m_p == pitem;

   }


   void veru_container::on_container_hook()
   {

   }


   ::pointer < ::item > veru_container::create_item(::enum_element eelement)
   {

      auto ptool = tool();

      auto pitemNew = ::pointer < ::item >::initialize_new(this, new ::item(eelement, -1));

      if (!pitemNew)
      {

         throw ::no_memory();

      }

      ptool->add_item(pitemNew);

      // An item of the kind that the tool held already wins over the new one.
      auto pitem = ptool->get_item_by_atom(element_kind_atom(eelement));

      if (pitem && eelement == ::e_element_client)
      {

         pitem->m_iItem = 0;

      }

      return pitem;

   }


   ::pointer < ::item > veru_container::find_item(::enum_element eelement)
   {

      return tool()->get_item_by_atom(element_kind_atom(eelement));

   }


   ::pointer < ::item > veru_container::find_or_create_item(::enum_element eelement)
   {

      auto pitem = tool()->get_item_by_atom(element_kind_atom(eelement));

      if (pitem)
      {

         return pitem;

      }

      return create_item(eelement);

   }


   ::user::veru_tool * veru_container::tool()
   {

      if (!m_ptool.m_p || !m_ptool.m_pparticle)
      {

         create_tool();

      }

      return m_ptool;

   }


   ::user::veru_content * veru_container::content()
   {

      if (!m_pcontent.m_p || !m_pcontent.m_pparticle)
      {

         create_content();

      }

      return m_pcontent;

   }


   long long veru_container::finalize()
   {

      m_mapItemBase.clear();

      m_ptool.release();

      m_pcontent.release();

      m_pitemFirstCurrent.release();

      m_pitemSecondCurrent.release();

      m_mapItemContainer.clear();

      set_flag(::e_flag_finalized);

      return ::e_flag_finalized;

   }


   void veru_container::defer_create_user_item(::user::item_base * pitembase)
   {

      if (pitembase->m_puseritem)
      {

         return;

      }

      auto puseritem = new ::user::item();

      if (::is_null(puseritem))
      {

         throw ::no_memory();

      }

      pitembase->m_puseritem = ::pointer < ::user::item >::initialize_new(this, puseritem);

   }


} // namespace user
