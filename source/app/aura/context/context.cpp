#include "aura/context/context.h"

#include "aura/system/system.h"
#include "veru/factory/factory.h"
#include "veru/factory/typed_creation.h"
#include "veru/image/image_context.h"
#include "veru/platform/application.h"


namespace aura
{


   context::context() = default;


   context::~context() = default;


   void context::create_image_context()
   {

      if (m_pimagecontext)
      {

         return;

      }

      auto papplication = m_pcontext;

      if (!papplication || !papplication->is_optional_flag_on(::aura::system::e_byte_imaging))
      {

         return;

      }

      auto psystem = dynamic_cast < ::aura::system * >(::platform::current_system());

      if (!psystem)
      {

         return;

      }

      psystem->draw2d();

      psystem->m_pfactoryProcess->merge(psystem->imaging_factory());

      try
      {

         ::factory::__construct_new(this, m_pimagecontext);

      }
      catch (...)
      {

         // The missing item was traced by name; the context goes on without pictures.
         m_pimagecontext.release();

      }

   }


   long long context::finalize()
   {

      if (m_pimagecontext)
      {

         m_pimagecontext->finalize();

         m_pimagecontext.release();

      }

      return ::platform::context::finalize();

   }


} // namespace aura
