#include "task_test_support.h"

#include "veru/exception/exit_exception.h"
#include "veru/object/subparticle.h"

#include <gtest/gtest.h>

#include <atomic>


using ::task_test::make_procedure;
using ::task_test::wait_thread_end;
using ::task_test::worker;


namespace
{


   // Records its own finish: a copy sliced to a base class would run the base's, or none.
   class recorded_exit_exception :
      public ::exit_exception
   {
   public:


      std::atomic < ::property_object * > * m_ppropertyobjectFinished;


      explicit recorded_exit_exception(std::atomic < ::property_object * > * ppropertyobjectFinished) :
         ::exit_exception(::failure_status(0x3A)),
         m_ppropertyobjectFinished(ppropertyobjectFinished)
      {

      }


      void throw_copy() const override
      {

         throw *this;

      }


      ::e_status finish(::property_object * ppropertyobject) override
      {

         *m_ppropertyobjectFinished = ppropertyobject;

         return ::exit_exception::finish(ppropertyobject);

      }


   };


   class exit_throwing_body :
      public ::subparticle
   {
   public:


      std::atomic < ::property_object * > * m_ppropertyobjectFinished;


      explicit exit_throwing_body(std::atomic < ::property_object * > * ppropertyobjectFinished) : m_ppropertyobjectFinished(ppropertyobjectFinished) {}


      bool run() override
      {

         throw recorded_exit_exception(m_ppropertyobjectFinished);

      }


   };


   // The catchers that rethrow an exit exception on its way to the task loop.
   enum enum_rethrow_path
   {
      e_rethrow_path_handle_exception,
      e_rethrow_path_rethrow_if_pending,
      e_rethrow_path_protected_run,
      e_rethrow_path_send,
   };


   const char * rethrow_path_name(enum_rethrow_path epath)
   {

      switch (epath)
      {
      case e_rethrow_path_handle_exception: return "object::handle_exception";
      case e_rethrow_path_rethrow_if_pending: return "object::rethrow_if_pending";
      case e_rethrow_path_protected_run: return "subparticle::protected_run";
      case e_rethrow_path_send: return "task::_send";
      }

      return "?";

   }


   void throw_through(enum_rethrow_path epath, ::task * ptask, ::task * ptaskSendTarget, std::atomic < ::property_object * > * ppropertyobjectFinished)
   {

      auto pbody = ::pointer < exit_throwing_body >::adopt(new exit_throwing_body(ppropertyobjectFinished));

      switch (epath)
      {
      case e_rethrow_path_handle_exception:
         try
         {
            pbody->run();
         }
         catch (::exception & exception)
         {
            ptask->handle_exception(exception);
         }
         break;
      case e_rethrow_path_rethrow_if_pending:
         try
         {
            pbody->run();
         }
         catch (::exception & exception)
         {
            exception.m_bPending = true;
            exception.m_bHandled = false;
            ptask->rethrow_if_pending(&exception);
         }
         break;
      case e_rethrow_path_protected_run:
         pbody->protected_run();
         break;
      case e_rethrow_path_send:
         ptaskSendTarget->_send(make_procedure([pbody]() { pbody->run(); }), nullptr, 0);
         break;
      }

   }


} // namespace


TEST(TaskExit, ExitExceptionRethrownOnTheWayKeepsItsClassAndFinishesTheTask)
{

   auto ptaskSendTarget = ::pointer < worker >::adopt(new worker(true));

   ptaskSendTarget->create_thread(false, {});

   for (auto epath : { e_rethrow_path_handle_exception, e_rethrow_path_rethrow_if_pending, e_rethrow_path_protected_run, e_rethrow_path_send })
   {

      std::atomic < ::property_object * > ppropertyobjectFinished{ nullptr };

      std::atomic < bool > bAfterThrow{ false };

      auto ptask = ::pointer < worker >::adopt(new worker);

      ptask->m_procedure = make_procedure([epath, ptaskRaw = ptask.m_p, ptaskSendTargetRaw = ptaskSendTarget.m_p, &ppropertyobjectFinished, &bAfterThrow]()
      {

         throw_through(epath, ptaskRaw, ptaskSendTargetRaw, &ppropertyobjectFinished);

         bAfterThrow = true;

      });

      ptask->create_thread(false, {});

      ASSERT_TRUE(wait_thread_end(ptask.m_p)) << rethrow_path_name(epath);

      EXPECT_FALSE(bAfterThrow) << rethrow_path_name(epath);

      EXPECT_EQ(ppropertyobjectFinished.load(), static_cast < ::property_object * >(ptask.m_p)) << "the task loop runs the exception's own finish with the task, after " << rethrow_path_name(epath);

   }

   ptaskSendTarget->request_finish();

   ASSERT_TRUE(wait_thread_end(ptaskSendTarget.m_p));

}
