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

      // The old client's handlers would stay on the channel and fire on a released object.
      finalize_text_composition_client();

      m_ptextcompositionclient = pclient;

      m_ptextcompositionclient->initialize_text_composition_client(pchannel, pinteraction);

   }


   void text_composition_composite::on_text_composition_done()
   {

      m_ptextcompositionclient->on_text_composition_done();

   }


   void text_composition_composite::on_text_composition(const ::string & strText)
   {

      ::string strCopy(strText);

      m_ptextcompositionclient->on_text_composition(strCopy);

   }


   void text_composition_composite::on_text_composition_notification()
   {

      m_ptextcompositionclient->on_text_composition_notification();

   }


   bool text_composition_composite::is_text_composition_active()
   {

      return m_ptextcompositionclient && m_ptextcompositionclient->is_text_composition_active();

   }


   void text_composition_composite::get_text_composition(::string & strComposition)
   {

      m_ptextcompositionclient->get_text_composition(strComposition);

   }


   void text_composition_composite::cancel_text_composition()
   {

      m_ptextcompositionclient->cancel_text_composition();

   }


   void text_composition_composite::set_text_composition_active(bool bActive)
   {

      if (!m_ptextcompositionclient)
      {

         return;

      }

      m_ptextcompositionclient->set_text_composition_active(bActive);

   }


   void text_composition_composite::finalize_text_composition_client()
   {

      if (!m_ptextcompositionclient)
      {

         return;

      }

      auto pclient = m_ptextcompositionclient;

      m_ptextcompositionclient.release();

      pclient->finalize();

   }


   long long text_composition_composite::finalize()
   {

      finalize_text_composition_client();

      return ::particle::finalize();

   }


} // namespace user
