#include "node_windows/node/node.h"

#include "veru/serial/serial.h"

#include <windows.h>
#include <setupapi.h>


namespace
{


   // The device's registry property as text (for a list, its first text); empty when missing.
   ::string serial_device_property(HDEVINFO hdevinfo, SP_DEVINFO_DATA & devinfodata, DWORD dwProperty)
   {

      wchar_t wsz[128] = {};

      DWORD dwRequired = 0;

      if (!::SetupDiGetDeviceRegistryPropertyW(hdevinfo, &devinfodata, dwProperty, nullptr, (BYTE *) wsz, sizeof(wsz), &dwRequired) || dwRequired == 0)
      {

         return {};

      }

      auto iUnits = dwRequired / sizeof(wchar_t);

      if (iUnits >= 128)
      {

         iUnits = 127;

      }

      wsz[iUnits] = 0;

      return ::string(wsz);

   }


   ::serial::port_device read_serial_device(HDEVINFO hdevinfo, SP_DEVINFO_DATA & devinfodata)
   {

      ::serial::port_device device;

      auto hkey = ::SetupDiOpenDevRegKey(hdevinfo, &devinfodata, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);

      if (hkey == INVALID_HANDLE_VALUE)
      {

         return device;

      }

      wchar_t wszName[::serial::PORT_NAME_UNITS + 1] = {};

      DWORD dwSize = (DWORD) (::serial::PORT_NAME_UNITS * sizeof(wchar_t));

      auto lResult = ::RegQueryValueExW(hkey, L"PortName", nullptr, nullptr, (BYTE *) wszName, &dwSize);

      ::RegCloseKey(hkey);

      if (lResult != ERROR_SUCCESS)
      {

         return device;

      }

      wszName[dwSize / sizeof(wchar_t)] = 0;

      device.m_bPortName = true;
      device.m_strPortName = ::string(wszName);
      device.m_strFriendlyName = serial_device_property(hdevinfo, devinfodata, SPDRP_FRIENDLYNAME);
      device.m_strHardwareId = serial_device_property(hdevinfo, devinfodata, SPDRP_HARDWAREID);

      return device;

   }


} // namespace


namespace node_windows
{


   ::array < ::serial::port_info > node::serial_port_list()
   {

      // The ports device class.
      const GUID guidPorts = { 0x4D36E978, 0xE325, 0x11CE, { 0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18 } };

      ::array < ::serial::port_device > devicea;

      auto hdevinfo = ::SetupDiGetClassDevsW(&guidPorts, nullptr, nullptr, DIGCF_PRESENT);

      if (hdevinfo == INVALID_HANDLE_VALUE)
      {

         return {};

      }

      for (DWORD dwIndex = 0;; dwIndex++)
      {

         SP_DEVINFO_DATA devinfodata{};

         devinfodata.cbSize = sizeof(devinfodata);

         if (!::SetupDiEnumDeviceInfo(hdevinfo, dwIndex, &devinfodata))
         {

            break;

         }

         devicea.add(read_serial_device(hdevinfo, devinfodata));

      }

      ::SetupDiDestroyDeviceInfoList(hdevinfo);

      return ::serial::serial_ports(devicea);

   }


} // namespace node_windows
