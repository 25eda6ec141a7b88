#pragma once


namespace message { class message; }


namespace user
{


   // What a frame hears first when its application notifies the frames, before the walk over
   // its children; a frame that has something to do then derives from this too.
   class frame_notification
   {
   public:


      virtual ~frame_notification() = default;


      virtual void on_frame_notify(::message::message * pmessage) = 0;


   };


} // namespace user
