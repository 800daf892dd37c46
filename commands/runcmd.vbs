' Starts update.bat without a console window and returns at once, so the program that started
' this script can be ended by it.
' cscript runcmd.vbs <update.bat> <installation folder> <archive base name>
Option Explicit
Dim shell, q
If WScript.Arguments.Count <> 3 Then WScript.Quit 1
Set shell = CreateObject("WScript.Shell")
q = Chr(34)
shell.Run "cmd /c " & q & q & WScript.Arguments(0) & q & " " & q & WScript.Arguments(1) & q & _
    " " & q & WScript.Arguments(2) & q & q, 0, False
