#pragma once


class particle;


namespace user
{


   // What a main interaction hears when its application is handed a request text; one that
   // has something to do then derives from this too.
   class request_notification
   {
   public:


      virtual ~request_notification() = default;


      virtual void on_application_request(::particle * pparticleA, ::particle * pparticleB) = 0;


   };


} // namespace user
