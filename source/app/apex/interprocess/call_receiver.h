#pragma once


#include "veru/object/particle.h"


class payload;
class property_set;


namespace interprocess
{


   // What the communication hands a received call to: the application's handlers.
   class call_receiver :
      virtual public ::particle
   {
   public:


      // The command line is outside input: the receiver parses it, it never runs it.
      virtual void on_additional_local_instance(bool & bHandled, const ::string & strModule, int iProcessIdentifier, const ::string & strCommandLine);
      virtual void on_new_instance(const ::string & strModule, long long iProcessIdentifier);
      virtual void on_interprocess_call(::payload & payloadReply, const ::string & strObject, const ::string & strMember, ::property_set & set);


   };


} // namespace interprocess
