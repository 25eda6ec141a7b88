#pragma once


#include "veru/hardware/device_listener.h"

#include <guiddef.h>


namespace message { class message; }


namespace windowing_win32
{


   class devices;


   // Turns the system's device-change notifications of one kind into calls on the listeners
   // of that kind: arrivals and removals of its own interface class, and every change of the
   // device tree.
   class master_device_listener :
      virtual public ::hardware::device_listener
   {
   public:


      void * m_hdevnotify = nullptr;
      ::pointer < ::windowing_win32::devices > m_pdevices;
      ::hardware::enum_device m_edevice = ::hardware::e_device_none;
      ::GUID m_guidInterfaceClass{};


      master_device_listener();
      ~master_device_listener() override;


      // The event code and a pointer to the message's lParam, the broadcast header's address.
      virtual void on_device_change(unsigned long long uEvent, const long long * plparam);
      virtual void on_device_interface_arrival(const void * pheader);
      virtual void on_device_interface_removal(const void * pheader);

      void on_device_nodes_change() override;
      void on_device_arrival(::hardware::enum_device edevice) override;
      void on_device_removal(::hardware::enum_device edevice) override;

      // The routed WM_DEVICECHANGE of the system interaction.
      void on_message_device_change(::message::message * pmessage);


   protected:


      // True for a device-interface broadcast whose declared size covers the class and whose
      // class is this listener's: a shorter header is not read past its size.
      bool is_own_interface(const void * pheader) const;


   };


} // namespace windowing_win32
