#include "veru/platform/system.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/node.h"
#include "veru/platform/system_factory.h"
#include "veru/random/mathematics.h"
#include "veru/datetime/datetime.h"
#include "veru/text_table/table.h"
#include "veru/prototype/prototype.h"
#include "veru/nano/nano.h"
#include "veru/task/message_queue.h"
#include "veru/factory/construct.h"
#include "veru/signal/manager.h"
#include "veru/windowing/windowing.h"
#include "veru/trace/trace_category.h"
#include "veru/trace/trace_statement.h"
#include "veru/innate_ui/innate_ui.h"


namespace platform
{


   system::system()
   {

   }


   system::~system()
   {

      ::destroy_trace_categories();

   }


   ::platform::system_factory * system::get_system_factory()
   {

      return defer_new_member(this, m_psystemfactory);

   }


   ::prototype::prototype * system::get_prototype()
   {

      return defer_new_member(this, m_pprototype);

   }


   ::nano::nano * system::nano()
   {

      return defer_new_member(this, m_pnano);

   }


   ::mathematics::mathematics * system::mathematics()
   {

      return defer_new_member(this, m_pmathematics);

   }


   ::datetime::datetime * system::datetime()
   {

      return defer_new_member(this, m_pdatetime);

   }


   ::text::table * system::translator()
   {

      return defer_new_member(this, m_ptexttable);

   }


   ::veru::windowing::windowing * system::veru_windowing()
   {

      if (!m_pwindowing)
      {

         ::factory::__øconstruct(this, m_pfactoryProcess, m_pwindowing);

      }

      return m_pwindowing;

   }


   ::innate_ui::innate_ui * system::innate_ui()
   {

      return defer_new_member(this, m_pinnateui);

   }


   void system::set_background_color(const ::color::color & color)
   {

      if (color == m_colorBackground)
      {

         return;

      }

      m_colorBackground = color;

      m_bDarkBackground = (color.m_uchRed + color.m_uchGreen + color.m_uchBlue) / 765.0 < 0.5;

      trace_information_format("background_color :: %s\n", m_bDarkBackground ? "Dark" : "Lite");

      // The system of the application layers is a signal manager; this layer's has no subscribers.
      if (auto pmanager = dynamic_cast < ::manager * >(this))
      {

         pmanager->signal_default(::atom(1, 0x100097));

      }

   }


   void system::post_application_start_request()
   {

   }


   void system::defer_post_initial_request()
   {

   }


   void system::post_application_ready_request()
   {

   }


   void system::create_task_message_queue()
   {

      defer_new_member(this, m_ptaskmessagequeue);

   }


   void system::destroy_task_message_queue()
   {

      if (!m_ptaskmessagequeue)
      {

         return;

      }

      m_ptaskmessagequeue->::subparticle::finalize();

      m_ptaskmessagequeue.release();

   }


   ::veru::time system::signal_delay(const ::atom & atom)
   {

      return {};

   }


   void system::merge_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation)
   {

      auto & pfactory = get_component_factory(scopedstrComponent, scopedstrImplementation);

      ::string strComponent(scopedstrComponent);

      ::string strImplementation(scopedstrImplementation);

      printf_line_out("Merging factory of component \"%s\" with implementation \"%s\"", strComponent.c_str(), strImplementation.c_str());

      m_pfactoryProcess->merge(pfactory);

   }


   void system::open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      auto pnode = ::platform::system_node();

      if (!pnode)
      {

         return;

      }

      // Whoever asked has moved on: a link that cannot be opened is not its failure.
      try
      {

         pnode->open_internet_link(scopedstrLink, scopedstrProfile, scopedstrTarget);

      }
      catch (const ::exception & exception)
      {

         trace_warning() << "open_internet_link failed: " << exception.m_strMessage;

      }

   }


} // namespace platform
