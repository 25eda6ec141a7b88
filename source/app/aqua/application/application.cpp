#include "aqua/application/application.h"
#include "aqua/application/product_source.h"

#include "aqua/multimedia/audio.h"
#include "aqua/session/session.h"
#include "aqua/system/system.h"
#include "veru/factory/factory.h"
#include "veru/handler/request.h"
#include "veru/xml/document.h"


namespace aqua
{


   application::application() = default;


   application::~application() = default;


   void application::register_factory_items()
   {

      ::apex::application::register_factory_items();

      if (auto pfactory = factory_map())
      {

         pfactory->add_factory_item < ::aqua::system, ::platform::system >();

         pfactory->add_factory_item < ::aqua::session, ::platform::session >();

      }

   }


   void application::exit_application()
   {

      auto psystem = dynamic_cast < ::aqua::system * >(::platform::current_system());

      if (auto pmultimedia = psystem ? psystem->existing_multimedia() : nullptr)
      {

         pmultimedia->exit_multimedia();

      }

      ::apex::application::exit_application();

   }


   void application::on_media_item_pick(::particle * pparticleItem)
   {

      auto prequest = ::pointer < ::request >::initialize_new(this, new ::request());

      prequest->m_payloadFile.assign_particle(pparticleItem);

      prequest->m_ecommand = ::e_command_file_open;

      request(prequest);

   }


   void application::init2()
   {

      ::apex::application::init2();

      if (auto psystem = dynamic_cast < ::aqua::system * >(::platform::current_system()))
      {

         psystem->initialize_audio();

      }

   }


   bool application::load_string(::string & strText, const ::atom & atom, bool bFlag)
   {

      auto pdocument = ::pointer < ::xml::document >::initialize_new(this, new ::xml::document());

      try
      {

         ::string strXml;

         atom.format_text(strXml);

         pdocument->load(strXml);

      }
      catch (...)
      {

         return load_text(strText, atom, bFlag);

      }

      auto proot = pdocument->child_at(pdocument->m_iRootIndex);

      if (!proot || proot->m_strName != "string")
      {

         return false;

      }

      ::string strId = proot->attribute_value("id");

      if (!load_text(strText, ::atom(strId), bFlag))
      {

         strText = proot->m_strValue;

      }

      return true;

   }


   ::particle * application::defer_get(::aqua::product_source * pproductsource, long long iA, long long iB)
   {

      if (!pproductsource->m_pparticleProduct)
      {

         pproductsource->produce(pproductsource, iA, iB);

      }

      return pproductsource->m_pparticleProduct;

   }


} // namespace aqua
