#pragma once


// The framework's message record: pending posts, message queues and sent thread messages.
struct MESSAGE
{

   void * m_hwnd = nullptr;
   unsigned int m_emessage = 0;
   unsigned long long m_wparam = 0;
   long long m_lparam = 0;
   int m_iPointX = 0;
   int m_iPointY = 0;
   long long m_iTime = 0;

};


// Point of a message that has no position.
constexpr int MESSAGE_NO_POINT = -2147483647 - 1;

constexpr unsigned int e_message_quit_id = 0x0012;
constexpr unsigned int e_message_kick_idle_id = 0x036A;
