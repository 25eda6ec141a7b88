#include "veru/draw2d/draw2d.h"
#include "veru/draw2d/api.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/parallel_blend.h"
#include "veru/draw2d/task_tool_item.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/draw2d/disc_masks.h"
#include "veru/heap/critical_section.h"
#include "veru/parallel/processor.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/signal/manager.h"
#include "veru/task_tool/task_tool.h"
#include "veru/write_text/write_text.h"


namespace draw2d
{


   namespace
   {


      ::draw2d::draw2d * g_pdraw2dCurrent = nullptr;


      // The registries' lock: objects and images leave from any thread, also after their
      // department is gone, so it outlives every department.
      ::critical_section * registry_lock()
      {

         static ::critical_section * s_pcriticalsection = []()
         {

            ::critical_section * p = nullptr;

            new_critical_section(&p);

            return p;

         }();

         return s_pcriticalsection;

      }


      const char * const g_pszaFallbackTextImplementation[] = { "gdiplus", "direct2d", "pango" };


   } // namespace


   draw2d::draw2d()
   {

      new_critical_section(&m_pcriticalsectionGraphicsRegistry);

      new_critical_section(&m_pcriticalsectionWriteText);

      new_critical_section(&m_pcriticalsectionTaskTool);

      ::heap::critical_section_guard guard(registry_lock());

      if (!g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent = this;

      }

   }


   draw2d::~draw2d()
   {

      // The workers hold their tool: without its end they would outlive the department.
      if (m_ptasktool)
      {

         m_ptasktool->finalize();

      }

      {

         ::heap::critical_section_guard guard(registry_lock());

         m_objectaRegistry.clear();

         m_imageaRegistry.clear();

         if (g_pdraw2dCurrent == this)
         {

            g_pdraw2dCurrent = nullptr;

         }

      }

      m_graphicsaRegistry.clear();

      delete_critical_section(m_pcriticalsectionTaskTool);

      delete_critical_section(m_pcriticalsectionWriteText);

      delete_critical_section(m_pcriticalsectionGraphicsRegistry);

   }


   ::draw2d::draw2d * draw2d::current()
   {

      ::heap::critical_section_guard guard(registry_lock());

      return g_pdraw2dCurrent;

   }


   void draw2d::register_image(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(registry_lock());

      if (g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent->m_imageaRegistry.add_unique(pimage);

      }

   }


   void draw2d::unregister_image(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(registry_lock());

      if (g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent->m_imageaRegistry.erase_all(pimage);

      }

   }


   ::collection::count draw2d::registered_image_count()
   {

      ::heap::critical_section_guard guard(registry_lock());

      return g_pdraw2dCurrent ? g_pdraw2dCurrent->m_imageaRegistry.get_count() : 0;

   }


   void draw2d::register_object(::draw2d::object * pobject)
   {

      ::heap::critical_section_guard guard(registry_lock());

      if (g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent->m_objectaRegistry.add(pobject);

      }

   }


   void draw2d::unregister_object(::draw2d::object * pobject)
   {

      ::heap::critical_section_guard guard(registry_lock());

      if (g_pdraw2dCurrent)
      {

         g_pdraw2dCurrent->m_objectaRegistry.erase_all(pobject);

      }

   }


   ::collection::count draw2d::registered_object_count()
   {

      ::heap::critical_section_guard guard(registry_lock());

      return g_pdraw2dCurrent ? g_pdraw2dCurrent->m_objectaRegistry.get_count() : 0;

   }


   void draw2d::initialize(::particle * pparticle)
   {

      ::veru::department::initialize(pparticle);

      m_papi = ::pointer < ::draw2d::api >::adopt(new ::draw2d::api());

      m_papi->initialize(this);

   }


   long long draw2d::finalize()
   {

      if (m_ptasktool)
      {

         m_ptasktool->finalize();

         m_ptasktool.release();

      }

      m_papi.release();

      return ::veru::department::finalize();

   }


   void draw2d::department_operation_11()
   {

      if (m_papi)
      {

         try
         {

            m_papi->finalize();

         }
         catch (...)
         {

         }

      }

      {

         ::heap::critical_section_guard guard(registry_lock());

         m_objectaRegistry.clear();

      }

      {

         ::heap::critical_section_guard guard(registry_lock());

         m_imageaRegistry.clear();

      }

      if (m_pdiscmasks)
      {

         m_pdiscmasks->clear();

      }

      ::heap::critical_section_guard guard(m_pcriticalsectionGraphicsRegistry);

      m_graphicsaRegistry.clear();

   }


   ::pointer < ::draw2d::graphics > draw2d::create_graphics(::particle * pparticleOwner)
   {

      ::pointer < ::draw2d::graphics > pgraphics;

      ::factory::__øconstruct(pparticleOwner, factory_map(), pgraphics);

      pgraphics->m_pparticleOwner = pparticleOwner;

      return pgraphics;

   }


   ::pointer < ::draw2d::graphics > draw2d::create_memory_context(::particle * pparticleOwner)
   {

      auto pgraphics = create_graphics(pparticleOwner);

      pgraphics->create_memory_graphics(nullptr);

      return pgraphics;

   }


   ::pointer < ::draw2d::brush > draw2d::create_solid_brush(unsigned int uColor)
   {

      ::pointer < ::draw2d::brush > pbrush;

      ::factory::__øconstruct(this, factory_map(), pbrush);

      pbrush->create_solid(::color::color((unsigned char) uColor, (unsigned char) (uColor >> 8), (unsigned char) (uColor >> 16), (unsigned char) (uColor >> 24)));

      return pbrush;

   }


   ::draw2d::api * draw2d::get_api()
   {

      return m_papi;

   }


   ::task_tool * draw2d::get_task_tool()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionTaskTool);

      if (!m_ptasktool)
      {

         auto ptasktool = ::pointer < ::task_tool >::initialize_new(this, new ::task_tool());

         const int iProcessors = (int) ::operating_system::processor_count();

         if (iProcessors > 1)
         {

            ptasktool->start_workers(iProcessors - 1);

         }

         m_ptasktool = ptasktool;

      }

      return m_ptasktool;

   }


   void draw2d::blend_rows(const ::draw2d::row_blend_job & job)
   {

      ::draw2d::blend_rows_in_parallel(get_task_tool(), job);

   }


   ::write_text::write_text * draw2d::get_write_text()
   {

      // Read under the lock the first request sets it under, on whichever thread that is.
      {

         ::heap::critical_section_guard guard(m_pcriticalsectionWriteText);

         if (m_pwritetext)
         {

            return m_pwritetext;

         }

      }

      // Ready: the system runs and has its factory.
      auto psystem = ::platform::current_system();

      if (!psystem || !psystem->m_pfactoryProcess)
      {

         return nullptr;

      }

      initialize_write_text();

      ::heap::critical_section_guard guard(m_pcriticalsectionWriteText);

      return m_pwritetext;

   }


   void draw2d::initialize_write_text()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionWriteText);

      if (m_pwritetext)
      {

         return;

      }

      try
      {

         auto pfactory = write_text_factory();

         if (pfactory)
         {

            factory_map()->merge(pfactory);

         }
         else
         {

            printf_line_err("Failed to initialize write_text library.");

         }

      }
      catch (...)
      {

      }

      ::pointer < ::write_text::write_text > pwritetext;

      ::factory::__øconstruct(this, factory_map(), pwritetext);

      pwritetext->department_operation_3();

      // Font changes and the announcement of the fonts department travel on the system's manager.
      pwritetext->set_system_manager(dynamic_cast < ::manager * >(::platform::current_system()));

      register_task_tool_item_factory(factory_map());

      m_pwritetext = pwritetext;

   }


   void draw2d::register_task_tool_item_factory(::factory::factory * pfactory)
   {

      auto pitem = ::pointer < ::factory::factory_item_interface >::adopt(new ::factory::factory_item < ::draw2d::task_tool_item, ::draw2d::task_tool_item >());

      pfactory->enter_lock();

      pfactory->get_factory_item(::atom(g_iTaskToolItemAtomKind, 0)) = pitem;

      pfactory->leave_lock();

   }


   ::pointer < ::factory::factory > draw2d::find_write_text_factory(const ::string & strImplementation)
   {

      try
      {

         return component_factory("write_text", strImplementation);

      }
      catch (const ::exception &)
      {

         return nullptr;

      }

   }


   ::pointer < ::factory::factory > draw2d::write_text_factory()
   {

      ::string strName;

      auto pproperty = properties().find_property("write_text");

      if (pproperty && pproperty->holds_value())
      {

         strName = pproperty->as_string();

      }

      if (strName.length() > 0)
      {

         if (auto pfactory = find_write_text_factory(strName))
         {

            return pfactory;

         }

      }

      strName = write_text_default_implementation();

      if (strName.length() <= 0)
      {

         strName = "gdiplus";

      }

      if (auto pfactory = find_write_text_factory(strName))
      {

         return pfactory;

      }

      for (auto pszFallback : g_pszaFallbackTextImplementation)
      {

         if (::string::equals_c_string(strName, pszFallback))
         {

            continue;

         }

         if (auto pfactory = find_write_text_factory(pszFallback))
         {

            return pfactory;

         }

      }

      throw ::exception(::error_failed, "No write_text pluging available!!");

   }


   ::string draw2d::write_text_default_implementation()
   {

      return "write_text";

   }


   void draw2d::adjust_window_styles(unsigned int & uExStyle, unsigned int & uStyle)
   {

   }


   bool draw2d::enter_os_data_lock(::draw2d::graphics * pgraphics)
   {

      return false;

   }


   void draw2d::leave_os_data_lock(::draw2d::graphics * pgraphics)
   {

   }


} // namespace draw2d
