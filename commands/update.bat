@echo off
rem Installs the downloaded version: ends the program, unpacks update.zip into the installation
rem folder and starts the program again.
rem update.bat <installation folder> <archive base name>
setlocal
set "KELM_FOLDER=%~1"
set "KELM_NAME=%~2"
set "KELM_STAGE=%TEMP%\kelm-%KELM_NAME%"
if not exist "%KELM_FOLDER%\update.zip" exit /b 1

taskkill /F /IM Kelm.exe >nul 2>&1
:waitForExit
tasklist /FI "IMAGENAME eq Kelm.exe" 2>nul | find /I "Kelm.exe" >nul
if not errorlevel 1 (
  timeout /t 1 /nobreak >nul
  goto waitForExit
)

if exist "%KELM_STAGE%" rmdir /S /Q "%KELM_STAGE%"
rem Paths reach PowerShell through the environment, never inside its command text.
powershell -NoProfile -ExecutionPolicy Bypass -Command "Expand-Archive -LiteralPath (Join-Path $env:KELM_FOLDER 'update.zip') -DestinationPath $env:KELM_STAGE -Force"
if errorlevel 1 goto restart
rem An archive may hold the files under a folder named after itself.
set "KELM_SOURCE=%KELM_STAGE%"
if exist "%KELM_STAGE%\%KELM_NAME%\" set "KELM_SOURCE=%KELM_STAGE%\%KELM_NAME%"
robocopy "%KELM_SOURCE%" "%KELM_FOLDER%" /E /NFL /NDL /NJH /NJS >nul
rmdir /S /Q "%KELM_STAGE%"
del /Q "%KELM_FOLDER%\update.zip"

:restart
start "" "%KELM_FOLDER%\Kelm.exe"
endlocal
