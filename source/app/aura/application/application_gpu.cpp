#include "aura/application/application.h"

#include "aura/gpu/approach.h"
#include "veru/factory/factory.h"
#include "veru/factory/typed_creation.h"
#include "veru/file/path.h"
#include "veru/platform/system.h"

#include <string>
#include <string_view>


namespace aura
{


   ::string application::graphics3d_name()
   {

      return m_strGraphics3d;

   }


   ::file::path application::assets_folder()
   {

      // Joined, since a folder is no resource of the archive.
      return ::file::path("matter://") / "assets";

   }


   ::file::path application::shaders_folder()
   {

      return ::file::path("matter://") / "shaders";

   }


   ::string application::draw2d_implementation_name()
   {

      if (!m_bSwapChainOutput)
      {

         return {};

      }

      const std::string_view viewGraphics3d(m_strGraphics3d.c_str());

      ::string strName;

      if (viewGraphics3d == "vulkan")
      {

         strName = "vulkan";

      }
      else if (viewGraphics3d.starts_with("directx"))
      {

         strName = ::string("direct2d_") + m_strGraphics3d;

      }
      else
      {

         strName = m_strGraphics3d;

      }

      auto psystem = ::platform::current_system();

      return psystem ? psystem->implementation_name("draw2d", strName) : strName;

   }


   ::string application::gpu_implementation_name(const ::string & strDraw2d)
   {

      const std::string_view viewDraw2d(strDraw2d.c_str());

      if (viewDraw2d == "vkvg")
      {

         return "vulkan";

      }

      constexpr std::string_view viewDirect2d("direct2d_");

      if (viewDraw2d.starts_with(viewDirect2d))
      {

         return ::string(std::string(viewDraw2d.substr(viewDirect2d.size())).c_str());

      }

      return strDraw2d;

   }


   void application::create_gpu_approach()
   {

      if (m_pgpuapproach)
      {

         return;

      }

      ::factory::factory * pfactory = find_component_factory("gpu");

      if (!pfactory)
      {

         auto & pfactoryGpu = component_factory("gpu", gpu_implementation_name(draw2d_implementation_name()));

         if (auto pfactoryProcess = factory_map())
         {

            pfactoryProcess->merge(pfactoryGpu);

         }

         pfactory = pfactoryGpu;

      }

      ::pointer < ::gpu::approach > pgpuapproach;

      ::factory::create_instance(pfactory, pgpuapproach);

      m_pgpuapproach = pgpuapproach;

      m_pgpuapproach->initialize(this);

      m_pgpuapproach->start_gpu_approach();

   }


   ::gpu::approach * application::gpu_approach()
   {

      if (!m_pgpuapproach)
      {

         create_gpu_approach();

      }

      return m_pgpuapproach;

   }


   ::gpu::approach * application::gpu_approach_if_created()
   {

      return m_pgpuapproach;

   }


} // namespace aura
