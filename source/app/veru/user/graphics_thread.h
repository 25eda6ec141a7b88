#pragma once


#include "veru/task/task.h"


namespace user
{


   class interaction;


   // The drawing thread of a top-level element's window, made through the factory.
   class graphics_thread :
      virtual public ::task
   {
   public:


      ::pointer < ::user::interaction > m_puserinteraction;


      graphics_thread();
      ~graphics_thread() override;


      virtual void initialize_graphics_thread(::user::interaction * puserinteraction);


      long long finalize() override;


   };


} // namespace user
