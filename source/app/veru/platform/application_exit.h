#pragma once


#include "veru/object/object.h"

#include <atomic>


// Lets any thread ask an application to end: the request is posted once to the application's
// task, which runs the exit action there.
class application_exit :
   virtual public ::object
{
public:


   // Set while a request is pending; a test-and-set, so two threads asking at once post once.
   ::std::atomic_bool m_bExitApplicationRequested{ false };


   application_exit();
   ~application_exit() override;


   virtual void request_exit_application();

   virtual bool can_exit_application();

   // Runs on the application's task: releases what the object holds.
   virtual void exit_application();


protected:


   // The application that the object's context designates, through that one's own context.
   ::particle * exit_target();

   // The posted procedure's body: the action (any exception dropped), then the flag clears.
   void run_exit_application();


};
