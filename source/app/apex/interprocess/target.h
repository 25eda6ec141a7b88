#pragma once


#include "apex/interprocess/base.h"
#include "apex/interprocess/handler.h"
#include "veru/collection/pointer_array.h"


namespace interprocess
{


   // The receiving end: texts that arrive are offered to the handlers in registration order.
   class target :
      virtual public ::interprocess::base
   {
   public:


      ::pointer_array < ::interprocess::handler > m_handlera;


      target();
      ~target() override;


      virtual void create(const ::scoped_string & scopedstrChannel);
      virtual void add_handler(::interprocess::handler * phandler);
      virtual bool query_false_target();
      virtual bool is_target_ok();

      // The first handler answering true ends the walk; a handler that throws is skipped.
      virtual bool _handle_uri(const ::scoped_string & scopedstrText, long long iSenderProcessIdentifier);

      // The handlers hold their target too: they are let go here, not only at destruction.
      long long finalize() override;


   };


} // namespace interprocess
