#pragma once


namespace windowing
{


   // Three values an application passes to its main interaction's native window; a Windows
   // window has no use for them, so only a window that has derives from this.
   class native_window_values
   {
   public:


      virtual ~native_window_values() = default;


      virtual void native_window_value_a(long long iValue) = 0;
      virtual void native_window_value_b(long long iValue) = 0;
      virtual void native_window_value_c(long long iValue) = 0;


   };


} // namespace windowing
