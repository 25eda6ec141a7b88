#pragma once


// The framework's dialog result of a Windows message box's answer; 0 for an unknown answer.
int message_box_result(int iAnswer);
