#include "veru/platform/system.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/task_list.h"
#include "veru/platform/node.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"
#include "veru/trace/trace_statement.h"


namespace platform
{


   namespace
   {


      // Whoever asked has moved on: a link that cannot be opened is not its failure.
      template < typename CALL >
      void hand_link_to_node(::platform::system * psystem, CALL call)
      {

         // Held: the system's thread lets the node go as it ends while this task runs.
         auto pnode = psystem->held_node();

         if (!pnode)
         {

            return;

         }

         try
         {

            call(pnode);

         }
         catch (const ::exception & exception)
         {

            psystem->trace_warning() << "open_internet_link failed: " << exception.m_strMessage;

         }

      }


   } // namespace


   void system::start_link_task(const ::function < void() > & procedure)
   {

      auto ptask = ::pointer < ::task >::adopt(new ::task());

      ptask->m_procedure = procedure;

      ::task_start_attributes attributes;

      attributes.m_iPriority = 50;

      ptask->create_thread(false, attributes);

      m_plinktasks->add(ptask);

   }


   void system::open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      start_link_task(::procedure_of([this, strLink = ::string(scopedstrLink), strProfile = ::string(scopedstrProfile), strTarget = ::string(scopedstrTarget)]()
      {

         hand_link_to_node(this, [&](::platform::node * pnode) { pnode->open_internet_link(strLink, strProfile, strTarget); });

      }));

   }


   void system::open_internet_link_in_browser(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrBrowser, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget)
   {

      start_link_task(::procedure_of([this, strLink = ::string(scopedstrLink), strBrowser = ::string(scopedstrBrowser), strProfile = ::string(scopedstrProfile), strTarget = ::string(scopedstrTarget)]()
      {

         hand_link_to_node(this, [&](::platform::node * pnode) { pnode->open_internet_link_in_browser(strLink, strBrowser, strProfile, strTarget); });

      }));

   }


   void system::wait_for_link_tasks()
   {

      m_plinktasks->wait();

   }


} // namespace platform
