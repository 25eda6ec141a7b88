#pragma once


#include "veru/platform/context.h"


namespace image { class image_context; }


namespace aura
{


   // The aura level of the application's service hub: it adds the image context, which loads,
   // caches and saves pictures for everything that runs in the context.
   class context :
      virtual public ::platform::context
   {
   public:


      // Made on demand; let go at the end.
      ::pointer < ::image::image_context > m_pimagecontext;


      context();
      ~context() override;


      // Once, and only when the context's application asks for imaging: the system's drawing
      // department, the imaging back-end merged into the process factory, then the image context
      // from it. No imaging back-end throws; a back-end without an image context leaves none.
      virtual void create_image_context();

      long long finalize() override;


   };


} // namespace aura
