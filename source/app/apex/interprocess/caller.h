#pragma once


#include "apex/interprocess/base.h"


namespace veru { class time; }


namespace interprocess
{


   class target;


   // What may start the application that owns a channel, a limited number of times.
   class launcher :
      virtual public ::particle
   {
   public:


      int m_iStart = 0;


      virtual void launch();


   };


   // The sending end, connected to the channel of one remote instance.
   class caller :
      virtual public ::interprocess::base
   {
   public:


      // The own receiving end, named to the receiver so that it can tell who sends.
      ::interprocess::target * m_ptargetSender = nullptr;


      caller();
      ~caller() override;


      virtual void open(const ::scoped_string & scopedstrChannel, ::interprocess::launcher * plauncher);
      virtual void close();
      virtual void call(const ::scoped_string & scopedstrText, const ::veru::time & time);
      virtual bool is_caller_ok();


   };


} // namespace interprocess
