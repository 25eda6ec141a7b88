#include "veru/user/plain_edit/text_composition_composite.h"
#include "veru/factory/construct.h"
#include "veru/user/interaction/interaction.h"


namespace user
{


   text_composition_composite::text_composition_composite() = default;


   text_composition_composite::~text_composition_composite()
   {

      m_ptextcompositionclient.release();

   }


   void text_composition_composite::initialize_text_composition_client(::channel * pchannel, ::user::interaction * pinteraction)
   {

      ::pointer < ::user::text_composition_client > pclient;

      ::factory::__øconstruct(pinteraction, pinteraction->factory_map(), pclient);

      ::pointer < ::user::text_composition_client > pclientOld;

      {

         std::lock_guard lock(m_mutexTextCompositionClient);

         pclientOld = m_ptextcompositionclient;

         m_ptextcompositionclient = pclient;

      }

      // The old client's handlers would stay on the channel and fire on a released object.
      if (pclientOld)
      {

         pclientOld->finalize();

      }

      pclient->initialize_text_composition_client(pchannel, pinteraction);

   }


   void text_composition_composite::on_text_composition_done()
   {

      get_text_composition_client()->on_text_composition_done();

   }


   void text_composition_composite::on_text_composition(const ::string & strText)
   {

      ::string strCopy(strText);

      get_text_composition_client()->on_text_composition(strCopy);

   }


   void text_composition_composite::on_text_composition_notification()
   {

      get_text_composition_client()->on_text_composition_notification();

   }


   bool text_composition_composite::is_text_composition_active()
   {

      auto pclient = get_text_composition_client();

      return pclient && pclient->is_text_composition_active();

   }


   void text_composition_composite::get_text_composition(::string & strComposition)
   {

      get_text_composition_client()->get_text_composition(strComposition);

   }


   void text_composition_composite::cancel_text_composition()
   {

      get_text_composition_client()->cancel_text_composition();

   }


   void text_composition_composite::set_text_composition_active(bool bActive)
   {

      auto pclient = get_text_composition_client();

      if (!pclient)
      {

         return;

      }

      pclient->set_text_composition_active(bActive);

   }


   void text_composition_composite::finalize_text_composition_client()
   {

      ::pointer < ::user::text_composition_client > pclient;

      {

         std::lock_guard lock(m_mutexTextCompositionClient);

         pclient = m_ptextcompositionclient;

         m_ptextcompositionclient.release();

      }

      if (!pclient)
      {

         return;

      }

      pclient->finalize();

   }


   ::pointer < ::user::text_composition_client > text_composition_composite::get_text_composition_client()
   {

      std::lock_guard lock(m_mutexTextCompositionClient);

      return m_ptextcompositionclient;

   }


   long long text_composition_composite::finalize()
   {

      finalize_text_composition_client();

      return ::particle::finalize();

   }


} // namespace user
