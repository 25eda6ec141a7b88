#pragma once


namespace user
{


   // What an element hears as its laid-out display enters or leaves a state: the layout pass
   // finds these by a checked cast, so elements that do not take them on pay nothing.
   class appearance_hooks
   {
   public:


      virtual ~appearance_hooks() = default;


      virtual void _001OnAfterEnterIconic() {}
      virtual void _001OnAfterEnterNormal() {}
      virtual void _001OnAfterEnterZoomed() {}
      virtual void _001OnAfterEnterFullScreen() {}
      virtual void _001OnAfterExitIconic() {}
      virtual void _001OnAfterExitNormal() {}
      virtual void _001OnAfterExitZoomed() {}
      virtual void _001OnAfterExitFullScreen() {}


   };


} // namespace user
