#include "veru/user/interaction/interaction.h"

#include "veru/message/action_context.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/same_item.h"


namespace user
{


   namespace
   {


      constexpr long long ID_CURRENT_ITEM_CHANGE = 0x40000010;


   } // namespace


   ::pointer < ::item > interaction::current_item()
   {

      // The element container's first current item: the font list writes it directly.
      return m_pitemFirstCurrent;

   }


   void interaction::set_current_item(::item * pitem, const ::action_context & actioncontext)
   {

      {

         // The drawing thread copies the current item under the element's lock.
         ::user::interaction_lock lock(this);

         if (::is_same_item(pitem, m_pitemFirstCurrent))
         {

            return;

         }

         m_pitemFirstCurrent = pitem;

      }

      if (m_particleaListener.has_element())
      {

         auto ptopic = ::pointer < ::extended_topic >::initialize_new(this, new ::extended_topic(::atom(1, ID_CURRENT_ITEM_CHANGE)));

         ptopic->m_pparticleElement = this;

         ptopic->m_pparticleA = pitem;

         ptopic->m_actioncontext = actioncontext;

         deliver_topic(ptopic, nullptr);

      }

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

   }


} // namespace user
